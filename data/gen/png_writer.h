#pragma once
// PNG for the desktop's icons: 8-bit RGBA, so the icon's round edge can
// fade into whatever panel or menu it sits on.
#include <cstdint>
#include <vector>

namespace datagen {

// `rgba` holds width * height pixels, four bytes each, top row first. The
// same pixels always give the same bytes. Throws std::runtime_error when
// libpng cannot write them.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace datagen
