#pragma once
// JPEG encoding for backgrounds and event pictures. Only the generator
// encodes; the player just decodes what this writes.
#include <cstdint>
#include <vector>

namespace datagen {

// Baseline (sequential Huffman) JPEG of 24-bit RGB rows, top row first.
// Colour is kept at full resolution (4:4:4) so the thin strokes of Mincho
// lettering keep clean colour edges. Throws std::runtime_error on failure.
std::vector<uint8_t> EncodeJpeg(int width, int height, const std::vector<uint8_t>& rgb, int quality = 90);

}  // namespace datagen
