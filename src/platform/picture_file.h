#pragma once
// Reading a picture file whole, for the decoders in jpeg.cpp and bmp.cpp.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// No picture the game shows comes near this; a bigger file is refused
// before it is read, so a stray huge file cannot exhaust memory.
constexpr size_t kMaxPictureFileBytes = size_t(64) << 20;

// The file's bytes; throws Error naming the path when it cannot be read
// or exceeds kMaxPictureFileBytes.
std::vector<uint8_t> ReadPictureFile(const std::string& path);

}  // namespace platform
