// The text operations of Surface, kept apart from the raster ones: they
// are where Shift-JIS meets the font.
#include <algorithm>
#include <cstring>

#include "platform/font.h"
#include "platform/sjis.h"
#include "platform/surface.h"

namespace platform {

int Surface::TextWidth(std::string_view sjis) const { return MeasureWidth(font, SjisToUtf8(sjis)); }

int Surface::TextHeight(std::string_view) const { return MeasureHeight(font); }

void Surface::TextOut(int x, int y, std::string_view sjis) {
    const std::string utf8 = SjisToUtf8(sjis);
    // With a solid brush the measured box is filled first and the glyphs land on top; with other
    // styles the pixels between the strokes keep what they held.
    if (brush.style == BrushStyle::Solid) FillRect({x, y, x + MeasureWidth(font, utf8), y + MeasureHeight(font)});
    const GlyphBitmap& g = RenderGlyphs(font, utf8);
    const uint32_t px = PixelOf(font.color);
    const int bpp = BytesPerPixel();
    // Low byte first, so copying bpp bytes takes the low end of the value: 0x112233 at 3 bytes per
    // pixel is stored as 33 22 11.
    const uint8_t pattern[4] = {uint8_t(px), uint8_t(px >> 8), uint8_t(px >> 16), uint8_t(px >> 24)};
    // The glyph pixels drawn, as a rectangle.
    Rect drawn{Width(), Height(), 0, 0};
    for (int gy = 0; gy < g.height; ++gy) {
        const int ty = y + gy;
        if (ty < 0 || ty >= Height()) continue;
        const uint8_t* bits = g.bits.data() + size_t(gy) * size_t(g.width);
        uint8_t* row = Row(ty);
        for (int gx = 0; gx < g.width; ++gx) {
            const int tx = x + gx;
            if (!bits[gx] || tx < 0 || tx >= Width()) continue;
            std::memcpy(row + size_t(tx) * bpp, pattern, bpp);
            drawn = {std::min(drawn.Left, tx), std::min(drawn.Top, ty), std::max(drawn.Right, tx + 1),
                     std::max(drawn.Bottom, ty + 1)};
        }
    }
    // The rectangle starts inverted, Left at Width() and Right at 0, so that the first pixel sets
    // all four sides. If clipping left nothing to draw, its width is not positive and Touch is
    // skipped.
    if (drawn.Width() > 0) Touch(drawn);
}

}  // namespace platform
