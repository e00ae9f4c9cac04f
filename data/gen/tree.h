#pragma once
// A lone broad-leaved tree as a silhouette, the way it stands against an
// evening sky: trunk, forking limbs and a wide crown of leaf clusters with
// a ragged edge.
#include <cstdint>

#include "gen/mask.h"
#include "gen/shapes.h"

namespace datagen {

// Grows the tree from `root` (the foot of the trunk) into `silhouette`;
// `height` is roughly how far the crown reaches above the root.
void GrowTree(Mask& silhouette, Point root, float height, uint64_t seed);

}  // namespace datagen
