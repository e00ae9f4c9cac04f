#pragma once
// Uncompressed 24-bit BMP: the plainest form every reader takes, used for
// sprites, their masks and the click marks.
#include <cstdint>
#include <vector>

namespace datagen {

// 24-bit RGB rows, top row first, in; a file with the 14-byte file header,
// the 40-byte info header and bottom-up BGR rows padded to four bytes, out.
std::vector<uint8_t> EncodeBmp(int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace datagen
