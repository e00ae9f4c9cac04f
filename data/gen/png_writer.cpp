#include "gen/png_writer.h"

#include <zlib.h>

#include <stdexcept>
#include <string>

namespace datagen {

namespace {

void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutBig32(out, uint32_t(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The check covers the type and the data, not the length.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), out.data() + typeAt, uInt(4 + data.size()));
    PutBig32(out, uint32_t(crc));
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4)
        throw std::runtime_error("EncodePng: " + std::to_string(rgba.size()) + " bytes for " +
                                 std::to_string(width) + " x " + std::to_string(height) + " pixels");
    // Each row goes in behind a filter byte; "Up" (2) takes each byte less
    // the one above it, which leaves the flat sky and the clear corners
    // nearly all zeros for zlib.
    const size_t stride = size_t(width) * 4;
    std::vector<uint8_t> rows;
    rows.reserve((stride + 1) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba.data() + stride * size_t(y);
        rows.push_back(y == 0 ? 0 : 2);
        for (size_t i = 0; i < stride; ++i) rows.push_back(y == 0 ? row[i] : uint8_t(row[i] - row[i - stride]));
    }
    uLongf packedSize = compressBound(uLong(rows.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), uLong(rows.size()), 9) != Z_OK)
        throw std::runtime_error("EncodePng: zlib could not compress the pixels");
    packed.resize(packedSize);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBig32(header, uint32_t(width));
    PutBig32(header, uint32_t(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits a channel, RGBA, deflate, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace datagen
