#include "gen/foliage.h"

#include <algorithm>
#include <cmath>

#include "gen/cells.h"

namespace datagen {

void PaintClump(Canvas& canvas, Point centre, float rx, float ry, const Leafage& leafage, Point light, float rough,
                uint32_t seed, float fade, Rgb air, float shade) {
    const Gradient ramp{
        {0.0f, leafage.deep}, {0.3f, leafage.shade}, {0.55f, leafage.body}, {0.8f, leafage.lit}, {1.0f, leafage.glint}};
    const float len = std::max(1e-3f, std::hypot(light.x, light.y));
    const float lx = light.x / len, ly = light.y / len;
    const float reach = 1.0f + rough * 0.6f;
    const int x0 = std::max(0, int(centre.x - rx * reach)),
              x1 = std::min(canvas.Width() - 1, int(centre.x + rx * reach));
    const int y0 = std::max(0, int(centre.y - ry * reach)),
              y1 = std::min(canvas.Height() - 1, int(centre.y + ry * reach));
    // Bunches of leaves a few pixels across on a small clump, a dozen on a
    // big one, each shaded as a small dome lit from the same side as the
    // whole clump.
    const float bunch = std::clamp(std::min(rx, ry) / 7.0f, 2.0f, 7.0f);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float u = (float(x) + 0.5f - centre.x) / rx, v = (float(y) + 0.5f - centre.y) / ry;
            const float k = std::sqrt(u * u + v * v);
            if (k > reach) continue;
            // Turned off the grid so no rows of bunches show.
            const float gx = (float(x) * 0.8f + float(y) * 0.6f) / bunch,
                        gy = (float(y) * 0.8f - float(x) * 0.6f) / bunch;
            const Cell cell = NearestCell(gx, gy, seed);
            const float dome = std::max(0.0f, 1.0f - cell.distance * 1.25f);
            // The rim is scalloped by sprays a few bunches wide, with the
            // bunches themselves breaking its line.
            // Deep inside the clump no scallop can reach: skip the sprays.
            float lobe = 0.5f;
            if (k > 1.0f - 0.75f * rough - 0.08f) {
                const Cell spray = NearestCell(gx / 2.6f, gy / 2.6f, seed + 5);
                lobe = std::max(0.0f, 1.0f - spray.distance * 1.2f);
            }
            const float edge = k + (0.5f - lobe) * rough + (0.5f - dome) * rough * 0.35f;
            const float cover = std::clamp((1.0f - edge) * std::min(rx, ry) * 0.35f + 0.5f, 0.0f, 1.0f);
            if (cover <= 0.0f) continue;
            const float bunchFacing = 1.4f * (cell.dx * (0.8f * lx + 0.6f * ly) + cell.dy * (0.8f * ly - 0.6f * lx));
            const float facing = u * lx + v * ly;
            float level = 0.56f + 0.36f * facing - 0.1f * v - 0.18f * k * k + 0.13f * bunchFacing * dome +
                          0.06f * (dome - 0.5f) + 0.07f * (cell.id - 0.5f) + shade;
            level = std::clamp(level, 0.0f, 1.0f);
            Rgb colour = ramp.At(level);
            if (fade > 0.0f) colour = Mix(colour, air, fade);
            canvas.Blend(x, y, colour, cover);
        }
}

}  // namespace datagen
