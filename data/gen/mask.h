#pragma once
// Coverage, 0..1 per pixel: what a shape, a letter or a silhouette covers,
// kept apart from its colour so one shape can be filled, blurred into a
// glow and lit along its rim.
#include <vector>

namespace datagen {

class Mask {
public:
    Mask(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    float& At(int x, int y) { return cover_[y * width_ + x]; }
    float At(int x, int y) const { return cover_[y * width_ + x]; }
    // Nothing is covered outside the mask.
    float Get(int x, int y) const;

    // Adds coverage the way overlapping paint does: two half-covered edges
    // make three quarters, and nothing goes past full.
    void Cover(int x, int y, float coverage);

    // Softens with three box passes of this radius, close to a Gaussian
    // whose standard deviation is the radius.
    void Blur(int radius);

    // Coverage that `other` does not take away: cut-outs and rims.
    void Subtract(const Mask& other, int dx = 0, int dy = 0);

private:
    int width_, height_;
    std::vector<float> cover_;
};

}  // namespace datagen
