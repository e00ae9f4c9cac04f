#pragma once
// Sprites travel as two BMPs, the picture and its mask, because the player
// composes them without alpha: it ANDs the mask into the scene, which
// clears the sprite's footprint, then ORs the sprite over it. That only
// works if the mask is pure black where the sprite is opaque and pure white
// where the scene shows, and the sprite is pure black under the white.
#include <filesystem>

#include "gen/canvas.h"
#include "gen/mask.h"

namespace datagen {

// Writes `art` through `alpha` (same size) as a sprite and its mask. Alpha
// is binary there: coverage of one half or more counts as opaque.
void WriteSprite(const std::filesystem::path& spriteFile, const std::filesystem::path& maskFile, const Canvas& art,
                 const Mask& alpha);

}  // namespace datagen
