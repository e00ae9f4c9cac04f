#pragma once
#include <cstdint>

namespace platform {

// A colour as the drawing calls take it: 0x00BBGGRR.
using Color = uint32_t;

constexpr Color clBlack = 0x000000;
constexpr Color clWhite = 0xFFFFFF;
constexpr Color clRed = 0x0000FF;

constexpr uint8_t RedOf(Color c) { return c & 0xFF; }
constexpr uint8_t GreenOf(Color c) { return (c >> 8) & 0xFF; }
constexpr uint8_t BlueOf(Color c) { return (c >> 16) & 0xFF; }
constexpr Color RGB(uint8_t r, uint8_t g, uint8_t b) { return r | (g << 8) | (uint32_t(b) << 16); }

// 16-bit surfaces keep 5-5-5 words: red in bits 14-10, green 9-5, blue 4-0.
constexpr uint16_t PackWord(uint8_t r, uint8_t g, uint8_t b) {
    return uint16_t(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}
// Widening copies the top bits down so that 31 becomes 255 and 0 stays 0.
constexpr uint8_t Widen5(unsigned v) { return uint8_t((v << 3) | (v >> 2)); }

}  // namespace platform
