#pragma once
#include <string>

#include "autoplay/rgb_image.h"

namespace autoplay {

// Writes the picture as an 8-bit RGB PNG with zlib at `level` (1, fast, to
// 9, small); throws std::runtime_error with the path and the reason when
// the file cannot be written.
void WritePng(const std::string& path, const RgbImage& image, int level);

}  // namespace autoplay
