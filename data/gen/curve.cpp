/*
 * Turns a few keys into a dense polyline, and draws a polyline as a tapering stroke. Stroke walks
 * its path twice: first for bounds and total length, then to draw, since the layer size and the
 * taper depend on both. The caller's mask is written only in the last loop.
 */
#include "gen/curve.h"

#include <algorithm>
#include <cmath>

namespace datagen {

std::vector<Point> Spline(const std::vector<Point>& keys, bool closed, int steps) {
    const int n = int(keys.size());
    if (n < 3) return keys;
    auto key = [&](int i) {
        // The remainder of a negative index is negative, hence the second wrap: with five keys, -1
        // becomes -1, then 4, the last key.
        if (closed) return keys[size_t((i % n + n) % n)];
        // An open curve repeats its end keys as the missing outer neighbours.
        return keys[size_t(std::clamp(i, 0, n - 1))];
    };
    std::vector<Point> out;
    const int spans = closed ? n : n - 1;
    for (int i = 0; i < spans; ++i) {
        const Point p0 = key(i - 1), p1 = key(i), p2 = key(i + 1), p3 = key(i + 2);
        for (int s = 0; s < steps; ++s) {
            const float t = float(s) / float(steps), t2 = t * t, t3 = t2 * t;
            auto blend = [&](float a, float b, float c, float d) {
                return 0.5f * (2.0f * b + (c - a) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 +
                               (3.0f * b - a - 3.0f * c + d) * t3);
            };
            out.push_back({blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    // Each span stops short of t = 1, because the next one starts there; only an open curve's last
    // key is left over. Four open keys at 8 steps give 3 * 8 + 1 = 25 points.
    if (!closed) out.push_back(keys.back());
    return out;
}

void Stroke(Mask& mask, const std::vector<Point>& path, float w0, float w1) {
    if (path.size() < 2) return;
    // Worked in a box around the path, so a short stroke costs little on a
    // large canvas.
    const float reach = std::max(w0, w1) * 0.5f + 2.0f;
    float left = path[0].x, right = left, top = path[0].y, bottom = top;
    float total = 0.0f;
    for (size_t i = 1; i < path.size(); ++i) {
        total += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
        left = std::min(left, path[i].x), right = std::max(right, path[i].x);
        top = std::min(top, path[i].y), bottom = std::max(bottom, path[i].y);
    }
    const int bx = std::max(0, int(std::floor(left - reach))), by = std::max(0, int(std::floor(top - reach)));
    const int bw = std::min(mask.Width(), int(std::ceil(right + reach)) + 1) - bx;
    const int bh = std::min(mask.Height(), int(std::ceil(bottom + reach)) + 1) - by;
    if (bw <= 0 || bh <= 0) return;
    // Overlapping round-ended pieces would double their coverage at the
    // joints; each piece goes into its own layer and the layers combine
    // by taking the larger coverage.
    Mask piece(bw, bh), stroke(bw, bh);
    float run = 0.0f;
    for (size_t i = 1; i < path.size(); ++i) {
        const float step = std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
        // Width follows length, not point count: pieces of 30 and 10 with widths 4 to 8 run 4 to
        // 7, then 7 to 8.
        const float a = total > 0.0f ? run / total : 0.0f, b = total > 0.0f ? (run + step) / total : 1.0f;
        // Advanced before the skip below, so pieces outside the box still use up their share of
        // the taper.
        run += step;
        const int x0 = std::max(0, int(std::min(path[i].x, path[i - 1].x) - reach) - bx);
        const int x1 = std::min(bw - 1, int(std::max(path[i].x, path[i - 1].x) + reach) - bx);
        const int y0 = std::max(0, int(std::min(path[i].y, path[i - 1].y) - reach) - by);
        const int y1 = std::min(bh - 1, int(std::max(path[i].y, path[i - 1].y) + reach) - by);
        if (x0 > x1 || y0 > y1) continue;
        // The layer is reused, so old coverage is cleared first; the merge below reads the same
        // rectangle, and leftovers outside it do no harm.
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) piece.At(x, y) = 0.0f;
        const Point from{path[i - 1].x - float(bx), path[i - 1].y - float(by)};
        const Point to{path[i].x - float(bx), path[i].y - float(by)};
        FillLimb(piece, from, to, w0 + (w1 - w0) * a, w0 + (w1 - w0) * b);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) stroke.At(x, y) = std::max(stroke.At(x, y), piece.At(x, y));
    }
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) mask.Cover(bx + x, by + y, stroke.At(x, y));
}

}  // namespace datagen
