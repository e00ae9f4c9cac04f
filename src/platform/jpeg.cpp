// JPEG pictures through the libjpeg API, with the library's default
// decompression settings, so that our pixels are the ones djpeg writes.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "platform/error.h"
#include "platform/picture.h"
#include "platform/picture_file.h"

namespace platform {

namespace {

// Fences behind the size check. libjpeg refuses to allocate past its memory
// limit (a 4096 x 4096 progressive picture needs about 100 MiB), and a scan
// limit stops files made of thousands of empty progressive scans, each of
// which costs a pass over the whole picture. Real pictures have ten or so.
constexpr long kMaxDecoderMemory = 256L << 20;
constexpr int kMaxScans = 100;

// libjpeg's error_exit must not return, and its default calls exit(). Ours
// jumps back into DecodeTo, which turns the message into an exception.
// Only libjpeg's C frames and the callbacks below lie between the setjmp
// and any longjmp, so no destructor is ever skipped.
struct ErrorSink {
    jpeg_error_mgr mgr;  // first: libjpeg hands us &mgr as cinfo->err
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

ErrorSink& SinkOf(j_common_ptr cinfo) { return *reinterpret_cast<ErrorSink*>(cinfo->err); }

void ExitWithMessage(j_common_ptr cinfo) {
    ErrorSink& sink = SinkOf(cinfo);
    (*sink.mgr.format_message)(cinfo, sink.message);
    std::longjmp(sink.jump, 1);
}

// Warnings are not failures: a truncated or damaged file shows what
// decodes, and libjpeg fills the rest. The default would print on stderr.
void DropMessage(j_common_ptr) {}

void LimitScans(j_common_ptr cinfo) {
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number <= kMaxScans) return;
    ErrorSink& sink = SinkOf(cinfo);
    std::snprintf(sink.message, sizeof sink.message, "more than %d scans", kMaxScans);
    std::longjmp(sink.jump, 1);
}

struct DestroyOnExit {
    jpeg_decompress_struct* cinfo;
    ~DestroyOnExit() { jpeg_destroy_decompress(cinfo); }
};

// Decodes into picture, an empty surface at the depth wanted.
void DecodeTo(const uint8_t* data, size_t size, const std::string& name, Surface& picture) {
    jpeg_decompress_struct cinfo{};  // mem stays null until created: destroy is then a no-op
    ErrorSink sink;
    cinfo.err = jpeg_std_error(&sink.mgr);
    sink.mgr.error_exit = ExitWithMessage;
    sink.mgr.output_message = DropMessage;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = LimitScans;
    DestroyOnExit guard{&cinfo};

    if (setjmp(sink.jump)) throw Error(name + ": " + sink.message);

    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);

    // Nothing has been allocated for the pixels yet: a corrupt or hostile
    // header is refused here, whatever size it claims.
    if (!SizeAcceptable(cinfo.image_width, cinfo.image_height))
        throw Error(name + ": picture size " + std::to_string(cinfo.image_width) + " x " +
                    std::to_string(cinfo.image_height) + " is too large");
    switch (cinfo.jpeg_color_space) {
        case JCS_GRAYSCALE:
        case JCS_YCbCr:
        case JCS_RGB:
            break;
        case JCS_CMYK:
        case JCS_YCCK:
            throw Error(name + ": CMYK JPEG pictures are not supported");
        default:
            throw Error(name + ": JPEG colour space with " + std::to_string(cinfo.num_components) +
                        " components is not supported");
    }
    cinfo.out_color_space = JCS_RGB;  // grey pictures too: three equal channels
    jpeg_start_decompress(&cinfo);

    picture.SetSize(int(cinfo.output_width), int(cinfo.output_height));
    JSAMPARRAY line = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                 cinfo.output_width * 3, 1);
    const int depth = picture.Depth(), bpp = picture.BytesPerPixel();
    while (cinfo.output_scanline < cinfo.output_height) {
        uint8_t* out = picture.Row(int(cinfo.output_scanline));
        if (jpeg_read_scanlines(&cinfo, line, 1) != 1) break;  // only a suspending source stalls
        const JSAMPLE* in = line[0];
        for (JDIMENSION x = 0; x < cinfo.output_width; ++x, in += 3, out += bpp)
            WriteRGB(depth, out, in[0], in[1], in[2]);
    }
    // No jpeg_finish_decompress: every row is here, and whatever follows the
    // last scan (junk, a missing end marker) must not fail a whole picture.
}

void DecodeNamed(const uint8_t* data, size_t size, const std::string& name, Surface& into) {
    Surface picture(into.Depth());
    DecodeTo(data, size, name, picture);
    into.AdoptPixels(std::move(picture));
}

}  // namespace

void LoadJpegFile(const std::string& path, Surface& into) {
    const std::vector<uint8_t> bytes = ReadPictureFile(path);
    DecodeNamed(bytes.data(), bytes.size(), path, into);
}

void DecodeJpeg(const uint8_t* data, size_t size, Surface& into) { DecodeNamed(data, size, "JPEG data", into); }

}  // namespace platform
