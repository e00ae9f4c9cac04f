#pragma once
// Off-screen pictures and window canvases: one pixel store with the few
// raster operations the game draws with.
//
// Pixels are kept top-down at one of three depths: 16 (5-5-5 words, bit 15
// clear), 24 (B, G, R) or 32 (B, G, R, 0). Rows are packed without padding.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/color.h"

namespace platform {

struct Rect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;  // Right and Bottom exclusive
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

// Bitwise transfer between surfaces: the destination becomes the source,
// the source AND the destination, or the source OR the destination.
enum class CopyMode { SrcCopy, SrcAnd, SrcPaint };

enum class BrushStyle { Solid, Clear };

struct Brush {
    Color color = clWhite;
    BrushStyle style = BrushStyle::Solid;
    // Choosing a colour makes the brush solid again, as callers expect.
    void SetColor(Color c) { color = c; style = BrushStyle::Solid; }
};

struct Font {
    std::string Name;
    int Height = 0;  // character cell height in pixels
    bool FixedPitch = false;
    bool Bold = false;
    Color color = clBlack;
};

// Depth of every new surface; follows the display (see SetDefaultDepth).
int DefaultDepth();
// Sets the depth of surfaces created from now on. Anything but 16 or 24
// becomes 32: the game runs on true-colour surfaces on any other display.
void SetDefaultDepth(int depth);

// Bounds on a picture's size. Pictures are 640 x 480; a header claiming
// far more is corrupt or hostile, and must not make us allocate gigabytes.
constexpr int kMaxSurfaceSide = 16384;
constexpr int64_t kMaxSurfacePixels = 4096LL * 4096LL;
bool SizeAcceptable(int64_t width, int64_t height);

// Asks the system for every page of a new block of pixels at once: they
// are all about to be written, and taking them one fault at a time costs
// nearly twice as long (0.77 against 0.44 ms for a 640 x 480 surface with
// its first pass). Small blocks, and systems that cannot, are left alone.
void PrefaultPixels(void* block, size_t bytes);

// Pixel storage that starts on a cache line: whole-surface passes work in
// 64-byte blocks, and a block that straddles two lines costs two.
template <class T>
struct CacheLineAllocator {
    using value_type = T;
    static constexpr std::align_val_t kAlign{64};
    CacheLineAllocator() = default;
    template <class U>
    CacheLineAllocator(const CacheLineAllocator<U>&) {}
    T* allocate(size_t n) {
        T* block = static_cast<T*>(::operator new(n * sizeof(T), kAlign));
        PrefaultPixels(block, n * sizeof(T));
        return block;
    }
    void deallocate(T* p, size_t) { ::operator delete(p, kAlign); }
    // A store sized without a value is left as memory gives it (see
    // Surface::SetSizeForOverwrite); one sized with a value holds it.
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    friend bool operator==(const CacheLineAllocator&, const CacheLineAllocator&) { return true; }
};
using PixelStore = std::vector<uint8_t, CacheLineAllocator<uint8_t>>;

class Surface {
public:
    Surface();                    // empty, at DefaultDepth()
    explicit Surface(int depth);  // empty, at the given depth (16, 24 or 32)

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    int Depth() const { return depth_; }
    int BytesPerPixel() const { return depth_ / 8; }
    int Stride() const { return width_ * BytesPerPixel(); }

    // Resizing keeps no promise about the content. Throws platform::Error
    // for sizes beyond the bounds above.
    void SetWidth(int w) { SetSize(w, height_); }
    void SetHeight(int h) { SetSize(width_, h); }
    void SetSize(int w, int h);
    // The same for a decoder that writes every pixel at once: new pixels
    // are not cleared first.
    void SetSizeForOverwrite(int w, int h);
    // Takes the size and pixels of `picture`, which must have this depth and
    // is left empty; the canvas state stays. Decoders build a picture aside
    // and adopt it once complete, so that a failed load changes nothing.
    void AdoptPixels(Surface&& picture);

    // Canvas state, as the drawing calls below use it.
    CopyMode copyMode = CopyMode::SrcCopy;
    Brush brush;
    Font font;

    // Whole surface src with its top-left at (x, y), in copyMode.
    void Draw(int x, int y, const Surface& src);
    // Source of src onto Dest of this surface in copyMode; both rectangles
    // have the same size. Whatever falls outside either surface is clipped.
    void CopyRect(const Rect& dest, const Surface& src, const Rect& source);
    // The one-pixel-wide columns (x, top, x + 1, bottom) of src onto the
    // same columns of this surface in copyMode, for each of the `count`
    // values of x: the same as that many CopyRect calls, in one pass down
    // the rows instead of one for each column.
    void CopyColumns(const int* columns, int count, int top, int bottom, const Surface& src);
    // Fills with the brush colour; a clear brush paints nothing.
    void FillRect(const Rect& r);
    // Shift-JIS text in `font` and its colour, the top-left of the first
    // cell at (x, y). Under a clear brush only glyph pixels change; a solid
    // brush first fills the text's extent. Glyphs are binary: every pixel
    // is either left alone or set to the font colour (see font.h).
    void TextOut(int x, int y, std::string_view sjis);
    int TextWidth(std::string_view sjis) const;
    int TextHeight(std::string_view sjis) const;

    // The pixel value a colour has at this surface's depth.
    uint32_t PixelOf(Color c) const;
    Color ColorAt(int x, int y) const;  // for checks and tests; 0 outside
    void SetPixel(int x, int y, Color c);

    uint8_t* Row(int y) { return pixels_.data() + size_t(y) * Stride(); }
    const uint8_t* Row(int y) const { return pixels_.data() + size_t(y) * Stride(); }
    uint8_t* Bits() { return pixels_.data(); }
    const uint8_t* Bits() const { return pixels_.data(); }

    // Bumped by every change of the pixels, so that a window knows when its
    // canvas must be presented again. Code writing through Row() calls
    // Touch(), or Touch(area) when it changed only that rectangle.
    uint64_t Generation() const { return generation_; }
    void Touch() { Touch({0, 0, width_, height_}); }
    void Touch(const Rect& area);
    // The smallest rectangle holding every change since the last call (an
    // empty one when nothing changed), and starts collecting anew: what a
    // window must show again of its canvas.
    Rect TakeChanged();

private:
    void Allocate(int w, int h, bool clear);

    int width_ = 0, height_ = 0, depth_;
    PixelStore pixels_;
    uint64_t generation_ = 0;
    Rect changed_;  // empty when Width() or Height() is 0 or less
};

// Channel access shared by the conversions between depths.
void ReadRGB(int depth, const uint8_t* p, uint8_t& r, uint8_t& g, uint8_t& b);
void WriteRGB(int depth, uint8_t* p, uint8_t r, uint8_t g, uint8_t b);

}  // namespace platform
