/*
 * Splits a picture and its alpha into two BMP files of equal size, a sprite blacked out where it
 * is transparent and a black and white mask.
 */
#include "gen/sprite.h"

#include <stdexcept>

#include "gen/bmp_writer.h"
#include "gen/output.h"

namespace datagen {

void WriteSprite(const std::filesystem::path& spriteFile, const std::filesystem::path& maskFile, const Canvas& art,
                 const Mask& alpha) {
    if (art.Width() != alpha.Width() || art.Height() != alpha.Height())
        throw std::runtime_error("WriteSprite: the art and its alpha differ in size");
    std::vector<uint8_t> sprite = art.ToBytes();
    std::vector<uint8_t> mask(sprite.size());
    for (int y = 0; y < art.Height(); ++y)
        for (int x = 0; x < art.Width(); ++x) {
            // Three bytes a pixel with rows packed tight: at width 100, pixel (2, 1) starts at
            // byte 306.
            const size_t i = (size_t(y) * size_t(art.Width()) + size_t(x)) * 3;
            const bool opaque = alpha.At(x, y) >= 0.5f;
            for (int c = 0; c < 3; ++c) {
                mask[i + c] = opaque ? 0 : 255;
                // Any colour left here would be ORed into the scene around the figure.
                if (!opaque) sprite[i + c] = 0;
            }
        }
    WriteFileAtomic(spriteFile, EncodeBmp(art.Width(), art.Height(), sprite));
    WriteFileAtomic(maskFile, EncodeBmp(art.Width(), art.Height(), mask));
}

}  // namespace datagen
