#include "gen/marks.h"

#include <algorithm>

#include "gen/canary.h"
#include "gen/canvas.h"
#include "gen/gradient.h"
#include "gen/shapes.h"
#include "gen/sprite.h"

namespace datagen {

namespace {

constexpr Rgb kOutline = Hex(0x2a1a0c);

// The shape grown by one pixel all round: the dark rim that keeps a
// bright mark apart from a bright scene behind it.
Mask Grown(const Mask& shape) {
    Mask out(shape.Width(), shape.Height());
    for (int y = 0; y < shape.Height(); ++y)
        for (int x = 0; x < shape.Width(); ++x) {
            float c = 0.0f;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) c = std::max(c, shape.Get(x + dx, y + dy));
            out.At(x, y) = c;
        }
    return out;
}

// The rim first, then the mark painted over it by `paint`, which returns
// the mark's own coverage.
template <class Paint>
void WriteMark(const std::filesystem::path& picture, const std::filesystem::path& mask, Paint paint) {
    Canvas art(kMarkSize, kMarkSize);
    Canvas scratch(kMarkSize, kMarkSize);
    const Mask rim = Grown(paint(scratch));
    art.Paint(rim, kOutline);
    paint(art);
    WriteSprite(picture, mask, art, rim);
}

// Pointing down, lit from the top: gold into amber.
Mask PaintArrowhead(Canvas& canvas) {
    Mask shape(kMarkSize, kMarkSize);
    FillPolygon(shape, {{4.5f, 8.0f}, {19.5f, 8.0f}, {12.0f, 19.0f}});
    const Gradient gold({{8.0f, Hex(0xfff1a8)}, {13.0f, Hex(0xffcf3a)}, {19.0f, Hex(0xd98a12)}});
    canvas.Paint(shape, [&](int, int y) { return gold.At(float(y) + 0.5f); });
    return shape;
}

Mask PaintPageCanary(Canvas& canvas) { return PaintCanary(canvas, {13.5f, 20.5f}, 0.74f); }

}  // namespace

void WriteMarks(const std::filesystem::path& folder) {
    WriteMark(folder / "NEXTLINE.BTN", folder / "LINEMASK.BTN", PaintArrowhead);
    WriteMark(folder / "NEXTPAGE.BTN", folder / "PAGEMASK.BTN", PaintPageCanary);
}

}  // namespace datagen
