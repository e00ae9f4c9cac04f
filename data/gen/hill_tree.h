#pragma once
// The great tree alone on the hill above the bay, as the summer day and the
// summer night both show it: a thick trunk forking into heavy limbs under a
// broad crown of leaf clumps, and the low branch the canary comes back to.
// One shape for both pictures, so the tree is the same wherever it stands.
#include <vector>

#include "gen/mask.h"
#include "gen/shapes.h"

namespace datagen {

struct LeafClump {
    Point centre;
    float r;  // painted about 1.2 r wide and 0.9 r high
};

struct HillTree {
    Mask wood;                     // trunk and limbs
    std::vector<LeafClump> crown;  // lowest first, so the ones above overlap them
};

// The tree with the foot of its trunk at `foot`, `scale` times its size in
// the summer picture (where the trunk rises 125 pixels to the fork and the
// crown spreads some 500 wide), on a mask of width x height.
HillTree ShapeHillTree(int width, int height, Point foot, float scale);

}  // namespace datagen
