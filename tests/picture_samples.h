#pragma once
// Small pictures made on the spot, for the decoder tests and as seeds for
// the fuzzers. Only test code encodes; the program itself never does.
#include <cstdint>
#include <cstdio>  // before jpeglib.h, which uses FILE
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "platform/color.h"

namespace samples {

// Gradients with a speckle on top, so that every 8 x 8 block of a JPEG of
// it carries real scan data and a wrong IDCT or upsampler shows. RGB bytes.
inline std::vector<uint8_t> PatternRgb(int w, int h) {
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned speckle = (unsigned(x) * 2654435761u ^ unsigned(y) * 40503u) >> 27;
            uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
            p[0] = uint8_t(x * 255 / (w > 1 ? w - 1 : 1));
            p[1] = uint8_t(y * 255 / (h > 1 ? h - 1 : 1) ^ speckle);
            p[2] = uint8_t((x + y) * 4 + speckle * 3);
        }
    return rgb;
}

enum class JpegKind { Colour, Grey, Progressive, Cmyk };

// A JPEG of PatternRgb: 4:2:0 colour (libjpeg's default), one grey channel,
// progressive colour, or four CMYK channels.
inline std::vector<uint8_t> EncodeJpeg(int w, int h, JpegKind kind, int quality = 90) {
    const std::vector<uint8_t> rgb = PatternRgb(w, h);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);  // the parameters are fixed: libjpeg cannot fail here
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&cinfo, &out, &outSize);
    cinfo.image_width = JDIMENSION(w);
    cinfo.image_height = JDIMENSION(h);
    cinfo.input_components = kind == JpegKind::Grey ? 1 : kind == JpegKind::Cmyk ? 4 : 3;
    cinfo.in_color_space = kind == JpegKind::Grey ? JCS_GRAYSCALE : kind == JpegKind::Cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (kind == JpegKind::Progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> line(size_t(w) * 4);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint8_t* src = &rgb[size_t(cinfo.next_scanline) * w * 3];
        const int n = cinfo.input_components;
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < n; ++c) line[size_t(x) * n + c] = src[x * 3 + c % 3];
        JSAMPROW row = line.data();
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> bytes(out, out + outSize);
    std::free(out);
    return bytes;
}

// Offset of the frame header's height field (the width follows), or 0.
inline size_t JpegSizeOffset(const std::vector<uint8_t>& jpeg) {
    for (size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) return i + 5;
    return 0;
}

inline void Put16(std::vector<uint8_t>& b, size_t at, unsigned v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
inline void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// A plain BMP with a 40-byte information header. With a palette (1, 4 or 8
// bits) the pixels are palette indices; otherwise colours (0x00BBGGRR)
// stored as 5-5-5 words (16 bits), B,G,R (24) or B,G,R,0 (32). Pixels are
// given top-down; topDown stores them so, with a negative height.
inline std::vector<uint8_t> MakeBmp(int w, int h, int bits, const std::vector<uint32_t>& pixels,
                                    const std::vector<platform::Color>& palette = {}, bool topDown = false) {
    const size_t stride = (size_t(w) * bits + 31) / 32 * 4;
    const size_t offBits = 14 + 40 + palette.size() * 4;
    std::vector<uint8_t> b(offBits + stride * h, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, uint32_t(b.size()));
    Put32(b, 10, uint32_t(offBits));
    Put32(b, 14, 40);
    Put32(b, 18, uint32_t(w));
    Put32(b, 22, uint32_t(topDown ? -h : h));
    Put16(b, 26, 1);
    Put16(b, 28, unsigned(bits));
    Put32(b, 34, uint32_t(stride * h));
    Put32(b, 46, uint32_t(palette.size()));
    for (size_t i = 0; i < palette.size(); ++i) {
        const platform::Color c = palette[i];
        b[54 + i * 4] = platform::BlueOf(c);
        b[55 + i * 4] = platform::GreenOf(c);
        b[56 + i * 4] = platform::RedOf(c);
    }
    for (int y = 0; y < h; ++y) {
        uint8_t* row = &b[offBits + stride * size_t(topDown ? y : h - 1 - y)];
        for (int x = 0; x < w; ++x) {
            const uint32_t v = pixels[size_t(y) * w + x];
            const uint8_t r = platform::RedOf(v), g = platform::GreenOf(v), bl = platform::BlueOf(v);
            switch (bits) {
                case 1: case 4: case 8: {
                    const int perByte = 8 / bits, shift = 8 - bits * (x % perByte + 1);
                    row[x / perByte] |= uint8_t(v << shift);
                    break;
                }
                case 16: {
                    const unsigned word = platform::PackWord(r, g, bl);
                    row[x * 2] = uint8_t(word);
                    row[x * 2 + 1] = uint8_t(word >> 8);
                    break;
                }
                default:
                    row[x * (bits / 8)] = bl;
                    row[x * (bits / 8) + 1] = g;
                    row[x * (bits / 8) + 2] = r;
            }
        }
    }
    return b;
}

}  // namespace samples
