#pragma once
#include <string>

#include "platform/surface.h"

namespace autoplay {

// Writes the surface, at any depth, as an 8-bit RGB PNG with zlib at
// `level` (1, fast, to 9, small), converting one row at a time; throws
// std::runtime_error with the path and the reason when the file cannot be
// written.
void WritePng(const std::string& path, const platform::Surface& image, int level);

}  // namespace autoplay
