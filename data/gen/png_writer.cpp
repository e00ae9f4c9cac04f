/*
 * Encodes RGBA pixels to PNG in memory through libpng's simplified API, checking the buffer size
 * first and turning failures into exceptions.
 */
#include "gen/png_writer.h"

#include <png.h>

#include <stdexcept>
#include <string>

namespace datagen {

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    // Widening to size_t before multiplying keeps large dimensions from overflowing int.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4)
        throw std::runtime_error("EncodePng: " + std::to_string(rgba.size()) + " bytes for " +
                                 std::to_string(width) + " x " + std::to_string(height) + " pixels");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    // Asked once for the size, then written.
    png_alloc_size_t size = 0;
    std::vector<uint8_t> png;
    // With a null buffer libpng only reports the size needed; the row stride of 0 means tightly
    // packed rows.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) {
        png.resize(size);
        if (png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr)) {
            png.resize(size);
            return png;
        }
    }
    // libpng leaves its reason in the image struct, so it is copied out before the struct is
    // released.
    const std::string why = image.message;
    png_image_free(&image);
    throw std::runtime_error("EncodePng: " + why);
}

}  // namespace datagen
