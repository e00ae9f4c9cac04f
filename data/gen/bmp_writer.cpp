/*
 * Builds a whole BMP file in memory from top-down RGB rows. Header fields are appended in file
 * order through two little-endian writers, so the order of the calls is the file's layout; the
 * pixel rows follow.
 */
#include "gen/bmp_writer.h"

#include <stdexcept>

namespace datagen {

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

std::vector<uint8_t> EncodeBmp(int width, int height, const std::vector<uint8_t>& rgb) {
    // Rejecting empty sizes and wrong lengths here is what lets the row pointers below index
    // without further checks.
    if (width <= 0 || height <= 0 || rgb.size() != size_t(width) * size_t(height) * 3)
        throw std::runtime_error("EncodeBmp: pixel data does not match the picture size");
    // Rounds the row up to a multiple of four: 5 pixels take 15 bytes, (15 + 3) & ~3 gives 16, so
    // one pad byte follows.
    const uint32_t stride = (uint32_t(width) * 3 + 3) & ~3U;
    const uint32_t imageSize = stride * uint32_t(height);
    constexpr uint32_t kHeaders = 14 + 40;

    std::vector<uint8_t> out;
    out.reserve(kHeaders + imageSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, kHeaders + imageSize);
    Put32(out, 0);  // reserved
    Put32(out, kHeaders);
    Put32(out, 40);
    Put32(out, uint32_t(width));
    Put32(out, uint32_t(height));  // positive: bottom row first
    Put16(out, 1);                 // planes
    Put16(out, 24);
    Put32(out, 0);  // no compression
    Put32(out, imageSize);
    Put32(out, 2835);  // 72 dpi, as paint programs write it
    Put32(out, 2835);
    Put32(out, 0);  // no palette
    Put32(out, 0);
    // Walks from the last row up, matching the positive height in the header.
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = &rgb[size_t(y) * size_t(width) * 3];
        for (int x = 0; x < width; ++x) {
            out.push_back(row[x * 3 + 2]);
            out.push_back(row[x * 3 + 1]);
            out.push_back(row[x * 3 + 0]);
        }
        for (uint32_t pad = uint32_t(width) * 3; pad < stride; ++pad) out.push_back(0);
    }
    return out;
}

}  // namespace datagen
