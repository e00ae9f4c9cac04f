// JPEG pictures through the libjpeg API, with the library's default
// decompression settings, so that our pixels are the ones djpeg writes.
#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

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
    char warning[JMSG_LENGTH_MAX];  // the first warning, when num_warnings > 0
};

ErrorSink& SinkOf(j_common_ptr cinfo) { return *reinterpret_cast<ErrorSink*>(cinfo->err); }

void ExitWithMessage(j_common_ptr cinfo) {
    ErrorSink& sink = SinkOf(cinfo);
    (*sink.mgr.format_message)(cinfo, sink.message);
    std::longjmp(sink.jump, 1);
}

// Warnings are not failures: a truncated or damaged file shows what
// decodes, and libjpeg fills the rest. The first is kept for the caller,
// who knows whether there is a file to name; the default would print each
// on stderr. Trace messages (level 0 and up) are dropped.
void KeepFirstWarning(j_common_ptr cinfo, int level) {
    if (level >= 0) return;
    ErrorSink& sink = SinkOf(cinfo);
    if (sink.mgr.num_warnings++ == 0) (*sink.mgr.format_message)(cinfo, sink.warning);
}

void LimitScans(j_common_ptr cinfo) {
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number <= kMaxScans) return;
    ErrorSink& sink = SinkOf(cinfo);
    std::snprintf(sink.message, sizeof sink.message, "more than %d scans", kMaxScans);
    std::longjmp(sink.jump, 1);
}

// Rows handed to the decoder at a time: as many as it makes at once (an
// MCU row is at most 16 rows high).
constexpr int kBlockRows = 16;

// A row of 4-byte pixels with the fourth byte of each set to 0, four
// pixels at a time in the vector registers every x86-64 has (a plain loop
// stays scalar at our optimisation level).
void CopyClearingFourthBytes(const uint8_t* from, uint8_t* to, int width) {
    using Pixels4 = uint32_t __attribute__((vector_size(16)));
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        Pixels4 v;
        std::memcpy(&v, from + 4 * x, 16);
        v &= 0x00FFFFFF;
        std::memcpy(to + 4 * x, &v, 16);
    }
    for (; x < width; ++x) {
        std::memcpy(to + 4 * x, from + 4 * x, 3);
        to[4 * x + 3] = 0;
    }
}

struct DestroyOnExit {
    jpeg_decompress_struct* cinfo;
    ~DestroyOnExit() { jpeg_destroy_decompress(cinfo); }
};

// Decodes into picture, an empty surface at the depth wanted. Answers
// libjpeg's first warning, or "" for a clean file.
std::string DecodeTo(const uint8_t* data, size_t size, const std::string& name, Surface& picture) {
    jpeg_decompress_struct cinfo{};  // mem stays null until created: destroy is then a no-op
    ErrorSink sink;
    cinfo.err = jpeg_std_error(&sink.mgr);
    sink.mgr.error_exit = ExitWithMessage;
    sink.mgr.emit_message = KeepFirstWarning;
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
    // At 24 and 32 bits libjpeg-turbo writes our byte order itself, straight
    // into the surface's rows, with the same arithmetic as its RGB output.
    const int depth = picture.Depth();
    cinfo.out_color_space = depth == 24 ? JCS_EXT_BGR : depth == 32 ? JCS_EXT_BGRX : JCS_RGB;  // grey too
    jpeg_start_decompress(&cinfo);

    const int width = int(cinfo.output_width), height = int(cinfo.output_height);
    picture.SetSizeForOverwrite(width, height);
    int done = 0;  // rows written
    if (depth == 16) {
        JSAMPARRAY line = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                     cinfo.output_width * 3, 1);
        while (done < height) {
            uint8_t* out = picture.Row(done);
            if (jpeg_read_scanlines(&cinfo, line, 1) != 1) break;  // only a suspending source stalls
            const JSAMPLE* in = line[0];
            for (int x = 0; x < width; ++x, in += 3, out += 2) WriteRGB(depth, out, in[0], in[1], in[2]);
            ++done;
        }
    } else if (depth == 24) {
        // As many rows a call as the decoder makes at once (an MCU row).
        JSAMPROW rows[kBlockRows];
        while (done < height) {
            const int count = std::min(kBlockRows, height - done);
            for (int i = 0; i < count; ++i) rows[i] = picture.Row(done + i);
            const int got = int(jpeg_read_scanlines(&cinfo, rows, JDIMENSION(count)));
            if (got == 0) break;  // only a suspending source stalls
            done += got;
        }
    } else {
        // libjpeg fills the fourth byte with 255; ours is 0, and clearing it
        // is a second pass over the rows. libjpeg-turbo writes rows that
        // start on a 32-byte boundary with stores that bypass the cache, so
        // that pass would fetch every row back from memory, a quarter of
        // the whole decode. It decodes into a block of rows that starts off
        // that boundary instead, which stays in the cache, and the pass
        // moves them into the surface.
        const size_t rowBytes = size_t(width) * 4;
        uint8_t* block = static_cast<uint8_t*>((*cinfo.mem->alloc_large)(
            reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, rowBytes * kBlockRows + 64));
        block += (32 - reinterpret_cast<uintptr_t>(block) % 32) % 32 + 4;
        JSAMPROW rows[kBlockRows];
        for (int i = 0; i < kBlockRows; ++i) rows[i] = block + i * rowBytes;
        while (done < height) {
            const int count = std::min(kBlockRows, height - done);
            const int got = int(jpeg_read_scanlines(&cinfo, rows, JDIMENSION(count)));
            if (got == 0) break;  // only a suspending source stalls
            for (int i = 0; i < got; ++i) CopyClearingFourthBytes(rows[i], picture.Row(done + i), width);
            done += got;
        }
    }
    // Rows a stalled decoder never wrote show black, not what memory held.
    for (int y = done; y < height; ++y) std::memset(picture.Row(y), 0, size_t(picture.Stride()));
    // No jpeg_finish_decompress: every row is here, and whatever follows the
    // last scan (junk, a missing end marker) must not fail a whole picture.
    return sink.mgr.num_warnings > 0 ? std::string(sink.warning) : std::string();
}

std::string DecodeNamed(const uint8_t* data, size_t size, const std::string& name, Surface& into) {
    Surface picture(into.Depth());
    std::string warning;
    try {
        warning = DecodeTo(data, size, name, picture);
    } catch (const std::bad_alloc&) {
        throw Error(name + ": out of memory");
    }
    into.AdoptPixels(std::move(picture));
    return warning;
}

}  // namespace

void LoadJpegFile(const std::string& path, Surface& into) {
    const std::vector<uint8_t> bytes = ReadPictureFile(path);
    const std::string warning = DecodeNamed(bytes.data(), bytes.size(), path, into);
    // Said once per load, so that a picture that is half grey can be traced
    // to its file; no box, since the picture is shown all the same.
    if (!warning.empty()) std::fprintf(stderr, "kanarie: %s: %s\n", path.c_str(), warning.c_str());
}

void DecodeJpeg(const uint8_t* data, size_t size, Surface& into) { DecodeNamed(data, size, "JPEG data", into); }

}  // namespace platform
