#pragma once
// Files of the data set are written whole or not at all: a build stopped
// halfway leaves the previous file, never a torn one the player would then
// fail to decode.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace datagen {

// Writes beside the target under a temporary name, then renames over it;
// creates the folders on the way. Throws std::runtime_error on failure.
void WriteFileAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace datagen
