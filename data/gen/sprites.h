#pragma once
// The story's two character sprites with their masks.
#include <filesystem>

#include "gen/girl.h"

namespace datagen {

Sprite PaintSara();
Sprite PaintHitomi();

// "CHR/sara.chr" with "CHR/saramsk.chr" and "CHR/hitomi.chr" with
// "CHR/htmmsk.chr" under `folder`.
void WriteSprites(const std::filesystem::path& folder);

}  // namespace datagen
