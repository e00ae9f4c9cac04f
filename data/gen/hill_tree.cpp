/*
 * Lays out a tree from measurements relative to its foot, scaled by one factor. The trunk, limbs
 * and low branch are merged into one coverage mask, while the crown is returned as a list of
 * clumps for the caller to paint. The random draws start from a fixed seed, so the same arguments
 * give the same tree.
 */
#include "gen/hill_tree.h"

#include <algorithm>
#include <cmath>

#include "gen/noise.h"

namespace datagen {

HillTree ShapeHillTree(int width, int height, Point foot, float scale) {
    const float s = scale;
    auto at = [&](float dx, float dy) { return Point{foot.x + dx * s, foot.y + dy * s}; };
    HillTree tree{Mask(width, height), {}};
    FillPolygon(tree.wood, {at(-26.0f, 6.0f), at(-13.0f, -60.0f), at(-10.0f, -130.0f), at(12.0f, -130.0f),
                            at(15.0f, -60.0f), at(30.0f, 6.0f)});
    const Point fork = at(0.0f, -125.0f);
    const Point limbs[] = {at(-152.0f, -232.0f), at(-72.0f, -282.0f), at(18.0f, -302.0f),
                           at(118.0f, -262.0f),  at(188.0f, -202.0f), at(-102.0f, -162.0f)};
    for (const Point& end : limbs) {
        // Since y grows downwards, adding 14 lowers the midpoint, so each limb sags before it
        // rises. Both halves are 10 wide at the joint, which hides the seam.
        const Point mid{(fork.x + end.x) * 0.5f, (fork.y + end.y) * 0.5f + 14.0f * s};
        FillLimb(tree.wood, fork, mid, 16.0f * s, 10.0f * s);
        FillLimb(tree.wood, mid, end, 10.0f * s, 4.0f * s);
    }
    // The low branch reaching out to the left.
    FillLimb(tree.wood, at(-8.0f, -95.0f), at(-80.0f, -118.0f), 9.0f * s, 5.0f * s);
    FillLimb(tree.wood, at(-80.0f, -118.0f), at(-120.0f, -116.0f), 5.0f * s, 2.0f * s);
    // The crown: a low dome far wider than it is high.
    Rng rng(49);
    for (int i = 0; i < 46; ++i) {
        // The square root pushes clumps outwards, as a draw of 0.25 becomes d = 0.5, so they don't
        // crowd the middle. Adding or reordering draws changes every later clump.
        const float a = rng.Range(0.0f, 6.2832f), d = std::sqrt(rng.Unit());
        tree.crown.push_back({{foot.x + 10.0f * s + std::cos(a) * d * 220.0f * s,
                               foot.y - 232.0f * s + std::sin(a) * d * 95.0f * s},
                              rng.Range(40.0f, 70.0f) * s});
    }
    std::sort(tree.crown.begin(), tree.crown.end(),
              [](const LeafClump& p, const LeafClump& q) { return p.centre.y > q.centre.y; });
    return tree;
}

}  // namespace datagen
