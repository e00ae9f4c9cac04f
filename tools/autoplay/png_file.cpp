/*
 * Encodes a surface as a PNG through libpng and reports failures as exceptions. WritePng owns the
 * file and the row buffer, while Encode converts and hands over one row at a time. A libpng error
 * travels from OnError through the shared ErrorText back to WritePng, which throws only after
 * closing the file.
 */
#include "autoplay/png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "autoplay/rgb_image.h"

namespace autoplay {

namespace {

struct ErrorText {
    char text[200] = "libpng failed";
};

// libpng requires that this handler never return; the jump lands at the setjmp in Encode. Longer
// messages are cut to 199 characters.
void OnError(png_structp png, png_const_charp message) {
    auto* error = static_cast<ErrorText*>(png_get_error_ptr(png));
    std::snprintf(error->text, sizeof error->text, "%s", message);
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

// libpng leaves by longjmp on an error, which must not skip a destructor:
// nothing in here has one (the row buffer belongs to the caller).
bool Encode(FILE* file, const platform::Surface& image, int level, uint8_t* row, ErrorText& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // A libpng error below resumes here with a nonzero value. Neither png nor info is assigned
    // between setjmp and such a jump, so both still hold valid values for the cleanup.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, png_uint_32(image.Width()), png_uint_32(image.Height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.Height(); ++y) {
        RgbRow(image, y, row);
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

void WritePng(const std::string& path, const platform::Surface& image, int level) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    ErrorText error;
    std::vector<uint8_t> row(size_t(image.Width()) * 3);
    const bool encoded = Encode(file, image, level, row.data(), error);
    // Buffered bytes may first fail to be written here, on a full disk for instance, even after
    // Encode succeeded.
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    // Kept now because fclose may change errno.
    const int flushError = errno;
    std::fclose(file);
    if (!encoded) throw std::runtime_error("cannot write " + path + ": " + error.text);
    if (!flushed) throw std::runtime_error("cannot write " + path + ": " + std::strerror(flushError));
}

}  // namespace autoplay
