#include "gen/tree.h"

#include <cmath>
#include <vector>

#include "gen/noise.h"

namespace datagen {

namespace {

struct Grower {
    Mask& mask;
    Rng rng;
    std::vector<Point> tips;

    // Angle 0 is straight up, positive leans right. A limb is drawn in two
    // halves with a small kink so no branch looks ruled.
    void Limb(Point from, float angle, float length, float width, int depth) {
        const float kink = rng.Range(-0.16f, 0.16f);
        const Point mid{from.x + std::sin(angle + kink) * length * 0.5f, from.y - std::cos(angle + kink) * length * 0.5f};
        const Point to{mid.x + std::sin(angle - kink) * length * 0.5f, mid.y - std::cos(angle - kink) * length * 0.5f};
        FillLimb(mask, from, mid, width, width * 0.86f);
        FillLimb(mask, mid, to, width * 0.86f, width * 0.72f);
        if (depth == 0) {
            tips.push_back(to);
            return;
        }
        const int forks = rng.Unit() < 0.35f ? 3 : 2;
        for (int i = 0; i < forks; ++i) {
            const float side = float(i) - float(forks - 1) * 0.5f;
            // Outer limbs lean further out, which rounds the crown.
            const float child = angle * 1.08f + side * 0.5f + rng.Range(-0.15f, 0.15f);
            Limb(to, child, length * rng.Range(0.68f, 0.8f), width * 0.66f, depth - 1);
        }
    }

    // Foliage as clumps round the twig ends, their edges scalloped by
    // smaller clumps so the outline reads as leaves, not as a cloud.
    void Crown(float scale) {
        for (const Point& tip : tips) {
            const int clumps = 3 + int(rng.Unit() * 3.0f);
            for (int i = 0; i < clumps; ++i) {
                const float r = rng.Range(7.0f, 13.0f) * scale;
                const Point c{tip.x + rng.Range(-10.0f, 10.0f) * scale, tip.y + rng.Range(-8.0f, 4.0f) * scale};
                FillEllipse(mask, c, r * 1.2f, r * 0.9f, rng.Range(-0.3f, 0.3f));
                for (int k = 0; k < 5; ++k) {
                    const float a = rng.Range(0.0f, 6.2832f);
                    const float bump = r * rng.Range(0.28f, 0.45f);
                    FillEllipse(mask, {c.x + std::cos(a) * r * 1.15f, c.y + std::sin(a) * r * 0.85f}, bump, bump * 0.85f);
                }
            }
        }
    }
};

}  // namespace

void GrowTree(Mask& silhouette, Point root, float height, uint64_t seed) {
    Grower grower{silhouette, Rng(seed), {}};
    const float scale = height / 150.0f;
    grower.Limb(root, -0.05f, height * 0.34f, height * 0.08f, 4);
    grower.Crown(scale);
    // The flare of the trunk where it grips the ground.
    FillPolygon(silhouette, {{root.x - height * 0.09f, root.y + 2.0f},
                             {root.x - height * 0.035f, root.y - height * 0.07f},
                             {root.x + height * 0.035f, root.y - height * 0.07f},
                             {root.x + height * 0.09f, root.y + 2.0f}});
}

}  // namespace datagen
