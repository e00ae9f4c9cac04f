#include "gen/icon.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gen/canary.h"
#include "gen/glow.h"
#include "gen/output.h"
#include "gen/png_writer.h"

namespace datagen {

namespace {

// Painted this many times larger and averaged down, so a 16-pixel icon
// keeps the bird's shape instead of a few jagged pixels.
constexpr int kSupersample = 4;

// The sky of the title picture, from night above to the low sun's gold.
Rgb SkyColour(float t) {
    if (t < 0.55f) return Mix(Hex(0x241c46), Hex(0xb0486a), t / 0.55f);
    return Mix(Hex(0xb0486a), Hex(0xffa05a), (t - 0.55f) / 0.45f);
}

}  // namespace

std::vector<uint8_t> PaintIcon(int size) {
    const int n = size * kSupersample;
    const float u = float(n);  // shapes are laid out in parts of the side
    Canvas canvas(n, n);
    Mask disc(n, n);
    FillEllipse(disc, {u / 2, u / 2}, u * 0.48f, u * 0.48f);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) canvas.At(x, y) = SkyColour(float(y) / u);
    AddGlow(canvas, {u * 0.28f, u * 0.80f}, u * 0.16f, Hex(0xffc070), 0.45f);

    // The branch runs off the disc on both sides; the disc cuts it.
    Mask branch(n, n);
    FillLimb(branch, {u * -0.05f, u * 0.74f}, {u * 1.05f, u * 0.64f}, u * 0.05f, u * 0.025f);
    canvas.Paint(branch, Hex(0x1c1430));

    // About three fifths of the side from beak to tail; the bird's own
    // units put the beak 13.8 left of its feet and the tail 15 right.
    const float scale = u * 0.62f / 28.8f;
    // Its feet on the branch's upper edge.
    PaintCanary(canvas, {u / 2 - 0.6f * scale, u * 0.675f}, scale);

    // Averaged in premultiplied light, so the disc's edge fades without a
    // dark fringe.
    std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4);
    const float cells = float(kSupersample * kSupersample);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSupersample; ++sy)
                for (int sx = 0; sx < kSupersample; ++sx) {
                    const int px = x * kSupersample + sx, py = y * kSupersample + sy;
                    const float cover = disc.At(px, py);
                    const Rgb c = canvas.At(px, py);
                    r += c.r * cover;
                    g += c.g * cover;
                    b += c.b * cover;
                    a += cover;
                }
            auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
            uint8_t* p = &rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            p[3] = byte(a / cells);
            if (p[3] == 0) continue;  // clear corners stay clear black
            p[0] = byte(r / a);
            p[1] = byte(g / a);
            p[2] = byte(b / a);
        }
    return rgba;
}

void WriteIcons(const std::filesystem::path& folder) {
    for (const int size : kIconSizes) {
        const std::string side = std::to_string(size);
        WriteFileAtomic(folder / "hicolor" / (side + "x" + side) / "apps" / "kanarie.png",
                        EncodePng(size, size, PaintIcon(size)));
    }
}

}  // namespace datagen
