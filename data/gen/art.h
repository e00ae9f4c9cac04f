#pragma once
// The demo story's pictures and sprites, written into the data folder.
#include <filesystem>

namespace datagen {

// Paints and writes every background, event picture and character sprite
// (with its mask) under `folder`. Throws std::runtime_error on failure.
void WriteDemoArt(const std::filesystem::path& folder);

}  // namespace datagen
