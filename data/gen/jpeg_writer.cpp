/*
 * Compresses RGB rows in memory with libjpeg and returns the file's bytes. The C library reports
 * fatal errors through a callback that must not return, so TrapError jumps back into EncodeJpeg,
 * which cleans up and throws. The error handler and the jump point must both be in place before
 * the first call that can fail.
 */
#include "gen/jpeg_writer.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

namespace datagen {

namespace {

// libjpeg's own error handler ends the process; this one jumps back so
// the failure becomes an ordinary exception outside the C code.
struct ErrorTrap {
    // Must stay the first member: TrapError gets a pointer to this field and casts it to the whole
    // ErrorTrap.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void TrapError(j_common_ptr cinfo) {
    auto* trap = reinterpret_cast<ErrorTrap*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, trap->message);
    std::longjmp(trap->jump, 1);
}

}  // namespace

std::vector<uint8_t> EncodeJpeg(int width, int height, const std::vector<uint8_t>& rgb, int quality) {
    if (width <= 0 || height <= 0 || rgb.size() != size_t(width) * size_t(height) * 3)
        throw std::runtime_error("EncodeJpeg: pixel data does not match the picture size");

    jpeg_compress_struct cinfo{};
    ErrorTrap trap{};
    cinfo.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = TrapError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // setjmp returns 0 at first and 1 after TrapError's longjmp. The jump runs no destructors, so
    // create no C++ objects that need them between here and jpeg_finish_compress.
    if (setjmp(trap.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        throw std::runtime_error(std::string("JPEG encoding failed: ") + trap.message);
    }

    jpeg_create_compress(&cinfo);
    // Given a null buffer and size 0, libjpeg allocates the output itself and enlarges it as
    // needed; freeing it is left to this function.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // Must follow jpeg_set_defaults, which would otherwise leave the colour channels at half
    // resolution.
    for (int c = 0; c < 3; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    // Tables fitted to the picture: smaller files, still baseline.
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(&rgb[size_t(cinfo.next_scanline) * size_t(width) * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The buffer and size are final only once jpeg_finish_compress has flushed the last bytes.
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

}  // namespace datagen
