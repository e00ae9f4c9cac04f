/*
 * Rasterises ellipses, polygons and tapered strokes into a Mask as fractions of pixel coverage.
 * Ellipses estimate each pixel's distance to the outline, while polygons are cut into scanlines
 * whose spans add up in a row buffer. A stroke is built from both, a four-cornered polygon with a
 * disc at either end. Nothing is kept between calls, and the pixel loops are clipped to the mask
 * first.
 */
#include "gen/shapes.h"

#include <algorithm>
#include <cmath>

namespace datagen {

void FillEllipse(Mask& mask, Point centre, float rx, float ry, float angle) {
    // Sized by the larger radius, so the box holds the ellipse at any angle; the extra pixel
    // leaves room for the soft edge.
    const float reach = std::max(rx, ry) + 1.0f;
    const int x0 = std::max(0, int(std::floor(centre.x - reach)));
    const int x1 = std::min(mask.Width() - 1, int(std::ceil(centre.x + reach)));
    const int y0 = std::max(0, int(std::floor(centre.y - reach)));
    const int y1 = std::min(mask.Height() - 1, int(std::ceil(centre.y + reach)));
    const float c = std::cos(angle), s = std::sin(angle);
    // Shapes under a pixel wide cannot cover a whole pixel; their coverage
    // is scaled down to their area instead of vanishing between samples.
    const float thin = std::min(1.0f, 2.0f * std::min(rx, ry));
    // Keeps the divisions below finite, with `thin` making up for the added width: radii of 0.2
    // are drawn as 0.5 at 0.4 strength.
    rx = std::max(rx, 0.5f);
    ry = std::max(ry, 0.5f);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float dx = float(x) + 0.5f - centre.x, dy = float(y) + 0.5f - centre.y;
            const float u = (dx * c + dy * s) / rx, v = (-dx * s + dy * c) / ry;
            const float k = std::sqrt(u * u + v * v);
            // Distance to the outline, to first order: how far k is from 1
            // over how fast k grows here.
            const float gu = u / rx, gv = v / ry;
            // For a circle this is exact: radius 10 and a pixel centre 10.25 away give k 1.025,
            // grad 0.1, distance 0.25 and so coverage 0.25.
            const float grad = std::sqrt(gu * gu + gv * gv) / std::max(k, 1e-6f);
            const float distance = (k - 1.0f) / std::max(grad, 1e-6f);
            mask.Cover(x, y, std::clamp(0.5f - distance, 0.0f, 1.0f) * thin);
        }
}

void FillPolygon(Mask& mask, const std::vector<Point>& outline) {
    if (outline.size() < 3) return;
    float top = outline[0].y, bottom = outline[0].y;
    for (const Point& p : outline) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int y0 = std::max(0, int(std::floor(top)));
    const int y1 = std::min(mask.Height() - 1, int(std::ceil(bottom)));
    // Each pixel row is cut by this many scanlines; across a row the spans
    // are measured exactly, so edges are smooth both ways.
    constexpr int kLines = 16;
    constexpr float kWeight = 1.0f / kLines;
    const int width = mask.Width();
    // The extra slot takes the write at row[ib] when a span is clamped to the right edge and ib
    // equals width.
    std::vector<float> row(width + 1);
    std::vector<float> crossings;
    for (int y = y0; y <= y1; ++y) {
        std::fill(row.begin(), row.end(), 0.0f);
        for (int line = 0; line < kLines; ++line) {
            const float sy = float(y) + (float(line) + 0.5f) * kWeight;
            crossings.clear();
            for (size_t i = 0; i < outline.size(); ++i) {
                const Point& a = outline[i];
                const Point& b = outline[(i + 1) % outline.size()];
                // Counting an end on the scanline as above it makes a shared corner count once, so
                // crossings come in pairs. Level edges are skipped too, which keeps b.y - a.y from
                // being zero.
                if ((a.y <= sy) == (b.y <= sy)) continue;
                crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
            std::sort(crossings.begin(), crossings.end());
            for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
                const float xa = std::clamp(crossings[i], 0.0f, float(width));
                const float xb = std::clamp(crossings[i + 1], 0.0f, float(width));
                if (xb <= xa) continue;
                const int ia = int(xa), ib = int(xb);
                if (ia == ib) {
                    row[ia] += (xb - xa) * kWeight;
                    continue;
                }
                // A span from 2.25 to 5.5 gives pixel 2 a share of 0.75, pixels 3 and 4 a full one
                // and pixel 5 a half, each times kWeight.
                row[ia] += (float(ia + 1) - xa) * kWeight;
                for (int x = ia + 1; x < ib; ++x) row[x] += kWeight;
                row[ib] += (xb - float(ib)) * kWeight;
            }
        }
        for (int x = 0; x < width; ++x) mask.Cover(x, y, std::min(row[x], 1.0f));
    }
}

void FillLimb(Mask& mask, Point a, Point b, float wa, float wb) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Without a usable length there is no normal to divide out, so the stroke is left to its two
    // discs.
    if (length > 1e-3f) {
        const float nx = -dy / length, ny = dx / length;
        const float ha = wa * 0.5f, hb = wb * 0.5f;
        FillPolygon(mask, {{a.x + nx * ha, a.y + ny * ha},
                           {b.x + nx * hb, b.y + ny * hb},
                           {b.x - nx * hb, b.y - ny * hb},
                           {a.x - nx * ha, a.y - ny * ha}});
    }
    FillEllipse(mask, a, wa * 0.5f, wa * 0.5f);
    FillEllipse(mask, b, wb * 0.5f, wb * 0.5f);
}

}  // namespace datagen
