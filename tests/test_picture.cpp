// The JPEG and BMP decoders: exact pixels, the mask convention at every
// depth, and hostile or broken files that must fail cleanly and change
// nothing.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "harness.h"
#include "picture_samples.h"
#include "platform/error.h"
#include "platform/picture.h"

#if defined(__SANITIZE_ADDRESS__)
#define KANARIE_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KANARIE_UNDER_ASAN 1
#endif
#endif

#ifdef KANARIE_UNDER_ASAN
// From the sanitizers' allocator interface (not every compiler ships its header).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace {

using platform::Color;
using platform::Surface;
using samples::JpegKind;
using Bytes = std::vector<uint8_t>;

constexpr int kDepths[] = {16, 24, 32};

// A pixel's bytes at a depth, written out independently of the surface code.
std::array<uint8_t, 4> Packed(int depth, uint8_t r, uint8_t g, uint8_t b) {
    if (depth == 16) {
        const unsigned w = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
        return {uint8_t(w), uint8_t(w >> 8), 0, 0};
    }
    return {b, g, r, 0};
}

// The first pixel whose bytes differ from the RGB reference, or "".
std::string FirstMismatch(const Surface& s, int w, int h, const Bytes& rgb) {
    if (s.Width() != w || s.Height() != h)
        return "size " + std::to_string(s.Width()) + " x " + std::to_string(s.Height());
    const int bpp = s.BytesPerPixel();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* ref = &rgb[(size_t(y) * w + x) * 3];
            const auto want = Packed(s.Depth(), ref[0], ref[1], ref[2]);
            if (!std::equal(want.begin(), want.begin() + bpp, s.Row(y) + size_t(x) * bpp))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    return "";
}

// What djpeg, with the accurate integer IDCT, makes of a JPEG: RGB rows
// top-down, read from the 24-bit BMP it writes.
Bytes DjpegRgb(const Bytes& jpeg, int w, int h) {
    testutil::TempDir dir;
    const std::string in = dir.Write("in.jpg", jpeg), out = dir.Path() + "out.bmp";
    const std::string command = "djpeg -dct int -rgb -bmp -outfile '" + out + "' '" + in + "'";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << "djpeg failed (libjpeg-turbo-progs installed?)";
    const Bytes bmp = testutil::ReadFile(out);
    const size_t stride = (size_t(w) * 3 + 3) & ~size_t(3);
    if (bmp.size() < 54 + stride * h) {
        ADD_FAILURE() << "djpeg wrote " << bmp.size() << " bytes";
        return {};
    }
    const size_t offBits = bmp[10] | bmp[11] << 8 | bmp[12] << 16;
    Bytes rgb(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &bmp[offBits + size_t(h - 1 - y) * stride + size_t(x) * 3];
            uint8_t* q = &rgb[(size_t(y) * w + x) * 3];
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
        }
    return rgb;
}

// A target holding an earlier picture and canvas state, as a CG surface
// does when a load is asked of it.
Surface Target(int depth) {
    Surface s(depth);
    s.SetSize(3, 2);
    s.SetPixel(1, 1, platform::RGB(0x12, 0x34, 0x56));
    s.copyMode = platform::CopyMode::SrcAnd;
    s.brush.SetColor(platform::clRed);
    s.font.Height = 24;
    return s;
}

TEST(PictureJpeg, MatchesDjpegAtEveryDepthAndKeepsCanvasState) {
    struct Case {
        const char* what;
        JpegKind kind;
        int w, h;
    };
    // Odd sizes leave partial blocks and half chroma samples at the edges.
    const Case cases[] = {
        {"4:2:0 colour", JpegKind::Colour, 37, 29},
        {"grey", JpegKind::Grey, 21, 17},
        {"progressive", JpegKind::Progressive, 40, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes jpeg = samples::EncodeJpeg(c.w, c.h, c.kind);
        const Bytes want = DjpegRgb(jpeg, c.w, c.h);
        ASSERT_FALSE(want.empty());
        for (int depth : kDepths) {
            SCOPED_TRACE(depth);
            Surface s = Target(depth);
            const uint64_t before = s.Generation();
            platform::DecodeJpeg(jpeg.data(), jpeg.size(), s);
            EXPECT_EQ(FirstMismatch(s, c.w, c.h, want), "");
            EXPECT_EQ(s.Depth(), depth);
            EXPECT_GT(s.Generation(), before);
            EXPECT_EQ(s.copyMode, platform::CopyMode::SrcAnd);
            EXPECT_EQ(s.brush.color, platform::clRed);
            EXPECT_EQ(s.font.Height, 24);
        }
    }
}

// A file cut off in the middle of its scan shows what decodes: the picture
// keeps its full size, the rows before the cut are exact, libjpeg fills the
// rest.
TEST(PictureJpeg, TruncatedFileShowsWhatDecodes) {
    const int w = 64, h = 128;
    const Bytes whole = samples::EncodeJpeg(w, h, JpegKind::Colour);
    const Bytes cut(whole.begin(), whole.begin() + whole.size() / 2);
    Surface full(24), part(24);
    platform::DecodeJpeg(whole.data(), whole.size(), full);
    testing::internal::CaptureStderr();
    ASSERT_NO_THROW(platform::DecodeJpeg(cut.data(), cut.size(), part));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "bytes in memory have no file to name";
    ASSERT_EQ(part.Width(), w);
    ASSERT_EQ(part.Height(), h);
    const size_t topRows = 32;  // two 16-row MCU rows, well before the cut
    EXPECT_TRUE(std::equal(full.Bits(), full.Bits() + topRows * full.Stride(), part.Bits()));
    const int last = h - 1;
    EXPECT_FALSE(std::equal(full.Row(last), full.Row(last) + full.Stride(), part.Row(last)))
        << "the cut did not reach the picture data";
}

// Where a JPEG's first scan begins: just past its SOS header, or 0.
size_t ScanData(const Bytes& jpeg) {
    for (size_t i = 2; i + 3 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) return i + 2 + size_t(jpeg[i + 2] << 8 | jpeg[i + 3]);
    return 0;
}

// A damaged file still shows at its full size, and libjpeg's complaint is
// said once on stderr with the file's name; a sound file says nothing.
TEST(PictureJpeg, DamageIsSaidOnceOnStderrNamingTheFile) {
    const Bytes whole = samples::EncodeJpeg(64, 128, JpegKind::Colour);
    const size_t scan = ScanData(whole);
    ASSERT_GT(scan, 0u);
    const Bytes endMarker = {0xFF, 0xD9};
    Bytes noScanData(whole.begin(), whole.begin() + ptrdiff_t(scan));
    noScanData.insert(noScanData.end(), endMarker.begin(), endMarker.end());
    // Stuffed 0xFF bytes: a run of one-bits longer than any Huffman code.
    Bytes badCodes = whole;
    for (size_t i = scan + 40; i < scan + 72; i += 2) badCodes[i] = 0xFF, badCodes[i + 1] = 0x00;
    struct Case {
        const char* file;
        Bytes bytes;
        const char* warning;  // null: nothing to say
    };
    const Case cases[] = {
        {"sound.jpg", whole, nullptr},
        {"cut.jpg", Bytes(whole.begin(), whole.begin() + ptrdiff_t(whole.size() / 2)), "Premature end of JPEG file"},
        {"no scan data.jpg", noScanData, "Corrupt JPEG data: premature end of data segment"},
        {"bad codes.jpg", badCodes, "Corrupt JPEG data: bad Huffman code"},
    };
    testutil::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir.Write(c.file, c.bytes);
        Surface s(24);
        testing::internal::CaptureStderr();
        platform::LoadJpegFile(path, s);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, c.warning ? "kanarie: " + path + ": " + c.warning + "\n" : "");
        EXPECT_EQ(s.Width(), 64);
        EXPECT_EQ(s.Height(), 128);
    }
}

Bytes PngStart() {
    return {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
            0, 0, 2, 0x80, 0, 0, 1, 0xE0, 8, 2, 0, 0, 0, 0x12, 0x34, 0x56, 0x78};
}

Bytes Garbage() {
    Bytes b(4096);
    for (size_t i = 0; i < b.size(); ++i) b[i] = uint8_t(i * 2654435761u >> 13);
    return b;
}

// A small JPEG whose frame header claims w x h.
Bytes JpegClaiming(JpegKind kind, unsigned w, unsigned h) {
    Bytes jpeg = samples::EncodeJpeg(16, 16, kind);
    const size_t at = samples::JpegSizeOffset(jpeg);
    jpeg[at] = uint8_t(h >> 8);
    jpeg[at + 1] = uint8_t(h);
    jpeg[at + 2] = uint8_t(w >> 8);
    jpeg[at + 3] = uint8_t(w);
    return jpeg;
}

Bytes WhiteBmp24() {
    return samples::MakeBmp(5, 4, 24, std::vector<uint32_t>(20, platform::clWhite));
}

Bytes PatchedBmp(size_t at, uint32_t value) {
    Bytes bmp = WhiteBmp24();
    samples::Put32(bmp, at, value);
    return bmp;
}

using Decoder = void (*)(const uint8_t*, size_t, Surface&);

struct BadInput {
    const char* what;
    Decoder decode;
    Bytes bytes;
    const char* message;  // part of the error text that names the fault
};

std::vector<BadInput> BadInputs() {
    const Bytes jpeg = samples::EncodeJpeg(16, 16, JpegKind::Colour);
    const Bytes bmp = WhiteBmp24();
    auto jpegHead = Bytes(jpeg.begin(), jpeg.begin() + 120);
    return {
        {"empty JPEG", platform::DecodeJpeg, {}, "JPEG data: Empty input file"},
        {"garbage as JPEG", platform::DecodeJpeg, Garbage(), "Not a JPEG file"},
        {"PNG as JPEG", platform::DecodeJpeg, PngStart(), "Not a JPEG file: starts with 0x89 0x50"},
        {"JPEG claiming 65000 x 65000", platform::DecodeJpeg, JpegClaiming(JpegKind::Colour, 65000, 65000),
         "JPEG data: picture size 65000 x 65000 is too large"},
        {"progressive JPEG claiming 65000 x 65000", platform::DecodeJpeg, JpegClaiming(JpegKind::Progressive, 65000, 65000),
         "JPEG data: picture size 65000 x 65000 is too large"},
        {"JPEG cut inside its header", platform::DecodeJpeg, jpegHead, "JPEG data: "},
        {"CMYK JPEG", platform::DecodeJpeg, samples::EncodeJpeg(8, 8, JpegKind::Cmyk), "CMYK"},
        {"empty BMP", platform::DecodeBmp, {}, "BMP data: empty file"},
        {"garbage as BMP", platform::DecodeBmp, Garbage(), "not a BMP file"},
        {"PNG as BMP", platform::DecodeBmp, PngStart(), "not a BMP file"},
        {"JPEG as BMP", platform::DecodeBmp, jpeg, "not a BMP file"},
        {"BMP claiming 65000 x 65000", platform::DecodeBmp,
         [] { Bytes b = PatchedBmp(18, 65000); samples::Put32(b, 22, 65000); return b; }(),
         "65000 x 65000 is out of range"},
        {"BMP claiming 65000 x -65000", platform::DecodeBmp,
         [] { Bytes b = PatchedBmp(18, 65000); samples::Put32(b, 22, uint32_t(-65000)); return b; }(),
         "out of range"},
        {"BMP with the lowest negative height", platform::DecodeBmp, PatchedBmp(22, 0x80000000u), "out of range"},
        {"BMP of zero width", platform::DecodeBmp, PatchedBmp(18, 0), "out of range"},
        {"BMP cut in its pixels", platform::DecodeBmp, Bytes(bmp.begin(), bmp.end() - 10), "cut short"},
        {"BMP cut in its header", platform::DecodeBmp, Bytes(bmp.begin(), bmp.begin() + 30), "cut short"},
        {"BMP with data offset beyond the file", platform::DecodeBmp, PatchedBmp(10, 100000), "beyond the end"},
        {"BMP with data offset inside the header", platform::DecodeBmp, PatchedBmp(10, 20), "inside the header"},
        {"BMP with a bogus header size", platform::DecodeBmp, PatchedBmp(14, 0xFFFFFFF0u), "header size"},
        {"BMP of 7 bits per pixel", platform::DecodeBmp,
         [] { Bytes b = WhiteBmp24(); samples::Put16(b, 28, 7); return b; }(), "7 bits per pixel"},
        {"BMP with unknown compression", platform::DecodeBmp, PatchedBmp(30, 4), "compression 4"},
    };
}

TEST(PictureBadInput, ThrowsAndLeavesTargetUnchanged) {
    for (const BadInput& c : BadInputs()) {
        SCOPED_TRACE(c.what);
        for (int depth : kDepths) {
            Surface s = Target(depth);
            const Color before = s.ColorAt(1, 1);
            try {
                c.decode(c.bytes.data(), c.bytes.size(), s);
                ADD_FAILURE() << "no error";
            } catch (const platform::Error& e) {
                EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            }
            EXPECT_EQ(s.Width(), 3);
            EXPECT_EQ(s.Height(), 2);
            EXPECT_EQ(s.ColorAt(1, 1), before);
        }
    }
}

// --- the size check comes before the allocation ----------------------

// A load may allocate this much at a time while it refuses a header; each
// case below claims a size that needs several times more.
constexpr size_t kAllocationBudget = size_t(64) << 20;

// How a capped run in a child process ended.
enum Outcome : int { kRefused = 0, kReturned = 1, kOutOfMemory = 2, kOverBudget = 3, kNoCap = 4 };

#ifdef KANARIE_UNDER_ASAN
void EndIfOverBudget(const volatile void*, size_t size) {
    if (size <= kAllocationBudget) return;
    static const char said[] = "an allocation over the budget\n";
    if (write(2, said, sizeof said - 1) < 0) {
    }
    _exit(kOverBudget);
}
void IgnoreFree(const volatile void*) {}
#endif

// Caps what this (child) process may allocate, so that an allocation of a
// claimed size ends the run visibly instead of being made.
bool CapAllocations() {
#ifdef KANARIE_UNDER_ASAN
    // ASan reserves terabytes of address space for itself, so no limit on
    // address space can work under it; its allocator reports each
    // allocation instead, and the first one over the budget ends the child.
    return __sanitizer_install_malloc_and_free_hooks(EndIfOverBudget, IgnoreFree) != 0;
#else
    long pages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    rlimit cap{};
    if (pages <= 0 || getrlimit(RLIMIT_AS, &cap) != 0) return false;
    cap.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + kAllocationBudget;
    return cap.rlim_cur <= cap.rlim_max && setrlimit(RLIMIT_AS, &cap) == 0;
#endif
}

// Runs f under the cap and exits with how it ended; what it threw goes to
// stderr, for the report of a failing case.
[[noreturn]] void RunCapped(const std::function<void()>& f) {
    if (!CapAllocations()) {
        std::fputs("cannot cap allocations\n", stderr);
        std::_Exit(kNoCap);
    }
    try {
        f();
        std::fputs("returned\n", stderr);
        std::_Exit(kReturned);
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        std::_Exit(std::string(e.what()).find("memory") != std::string::npos ? kOutOfMemory : kRefused);
    } catch (const std::bad_alloc&) {
        std::fputs("bad_alloc\n", stderr);
        std::_Exit(kOutOfMemory);
    }
}

// How an allocation of a claimed size ends under the cap.
#ifdef KANARIE_UNDER_ASAN
constexpr Outcome kCapped = kOverBudget;
#else
constexpr Outcome kCapped = kOutOfMemory;
#endif

// Run-length coded 8-bit pixels: nothing in the file's length gives a
// false size away. The pixels end at once.
Bytes RleBmpClaiming(int32_t w, int32_t h) {
    Bytes bmp = samples::MakeBmp(1, 1, 8, {0}, {platform::clBlack, platform::clWhite});
    samples::Put32(bmp, 18, uint32_t(w));
    samples::Put32(bmp, 22, uint32_t(h));
    samples::Put32(bmp, 30, 1);                    // RLE8
    samples::Put32(bmp, bmp.size() - 4, 0x0100);  // 00 01: end of picture
    return bmp;
}

// A picture that claims a huge size is refused before anything of that
// size is allocated: the header check stands first, and the checks behind
// it (the surface's own, libjpeg's memory limit) never get to act. Each
// load runs in a child process whose allocations are capped far below the
// claimed size; one allocation of that size shows that the cap bites.
TEST(PictureSizeCheck, ComesBeforeAnyAllocationOfTheClaimedSize) {
    // A fresh process for each child: the test process may have threads.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        Decoder decode;
        Bytes bytes;
        size_t claimed;  // what a picture of the claimed size takes
    };
    const Case cases[] = {
        // SDL sizes its surface from the header before it reads a pixel.
        {"RLE8 BMP claiming 65000 x 65000", platform::DecodeBmp, RleBmpClaiming(65000, 65000),
         size_t(65000) * 65000},
        // Small enough for libjpeg's memory limit, which a progressive
        // decode would fill with coefficients before a row comes out.
        {"progressive JPEG claiming 8192 x 8192", platform::DecodeJpeg,
         JpegClaiming(JpegKind::Progressive, 8192, 8192), size_t(8192) * 8192 * 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(RunCapped([&] {
                        Surface s(32);
                        c.decode(c.bytes.data(), c.bytes.size(), s);
                    }),
                    testing::ExitedWithCode(kRefused), "");
        EXPECT_EXIT(RunCapped([&] {
                        // Through a volatile pointer, which no compiler can see through.
                        static void* (*volatile allocate)(size_t) = std::malloc;
                        void* p = allocate(c.claimed);
                        if (p == nullptr) throw std::bad_alloc();
                        std::free(p);
                    }),
                    testing::ExitedWithCode(kCapped), "")
            << "the cap does not bite";
    }
    GTEST_FLAG_SET(death_test_style, style);
}

TEST(PictureFile, LoadsByPathAndNamesThePathInErrors) {
    testutil::TempDir dir;
    const std::string jpeg = dir.Write("a.jpg", samples::EncodeJpeg(20, 10, JpegKind::Colour));
    const std::string bmp = dir.Write("b.bmp", WhiteBmp24());
    const std::string bad = dir.Write("bad.bmp", Garbage());
    const std::string huge = dir.Path() + "huge.jpg";
    dir.Write("huge.jpg", {});
    std::filesystem::resize_file(huge, (64 << 20) + 1);  // sparse: nothing is written

    Surface s(32);
    platform::LoadJpegFile(jpeg, s);
    EXPECT_EQ(s.Width(), 20);
    platform::LoadBmpFile(bmp, s);
    EXPECT_EQ(s.Width(), 5);
    EXPECT_EQ(s.ColorAt(4, 3), platform::clWhite);

    struct Case {
        void (*load)(const std::string&, Surface&);
        std::string path;
        const char* message;
    };
    const Case cases[] = {
        {platform::LoadBmpFile, bad, "not a BMP file"},
        {platform::LoadJpegFile, bad, "Not a JPEG file"},
        {platform::LoadJpegFile, dir.Path() + "missing.jpg", "No such file"},
        {platform::LoadBmpFile, dir.Path(), "Is a directory"},
        {platform::LoadJpegFile, huge, "file too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            c.load(c.path, s);
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            const std::string text = e.what();
            EXPECT_EQ(text.rfind(c.path + ": ", 0), 0u) << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
        }
        EXPECT_EQ(s.Width(), 5);
    }
}

// Sprites and masks rely on white staying all ones and black all zeros,
// whatever the file's format and the surface's depth.
TEST(PictureBmp, WhiteAndBlackSurviveEveryFormatAndDepth) {
    constexpr uint32_t W = platform::clWhite, B = platform::clBlack;
    const std::vector<uint32_t> colours = {W, B, W, B, W, B};  // 3 x 2: odd rows need padding
    const std::vector<uint32_t> indices = {0, 1, 0, 1, 0, 1};  // into {white, black}: index 0 is white
    const std::vector<Color> palette = {W, B};
    struct Case {
        const char* what;
        Bytes bmp;
    };
    const Case cases[] = {
        {"1 bit", samples::MakeBmp(3, 2, 1, indices, palette)},
        {"4 bits", samples::MakeBmp(3, 2, 4, indices, palette)},
        {"8 bits", samples::MakeBmp(3, 2, 8, indices, palette)},
        {"16 bits", samples::MakeBmp(3, 2, 16, colours)},
        {"24 bits", samples::MakeBmp(3, 2, 24, colours)},
        {"24 bits top-down", samples::MakeBmp(3, 2, 24, colours, {}, true)},
        {"32 bits", samples::MakeBmp(3, 2, 32, colours)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int depth : kDepths) {
            SCOPED_TRACE(depth);
            Surface s(depth);
            platform::DecodeBmp(c.bmp.data(), c.bmp.size(), s);
            ASSERT_EQ(s.Width(), 3);
            ASSERT_EQ(s.Height(), 2);
            const int bpp = s.BytesPerPixel();
            const std::array<uint8_t, 4> white = Packed(depth, 255, 255, 255), black = {0, 0, 0, 0};
            for (int i = 0; i < 6; ++i) {
                const uint8_t* p = s.Row(i / 3) + (i % 3) * bpp;
                const auto& want = colours[i] == W ? white : black;
                EXPECT_TRUE(std::equal(p, p + bpp, want.begin())) << "pixel " << i % 3 << ", " << i / 3;
            }
        }
    }
}

TEST(PictureBmp, KeepsChannelOrder) {
    const Color c = platform::RGB(0x12, 0x34, 0x56);
    const Bytes cases[] = {
        samples::MakeBmp(1, 1, 24, {c}),
        samples::MakeBmp(1, 1, 32, {c}),
        samples::MakeBmp(1, 1, 8, {1}, {platform::clBlack, c}),
    };
    for (const Bytes& bmp : cases) {
        Surface s(24);
        platform::DecodeBmp(bmp.data(), bmp.size(), s);
        EXPECT_EQ(s.Row(0)[0], 0x56);
        EXPECT_EQ(s.Row(0)[1], 0x34);
        EXPECT_EQ(s.Row(0)[2], 0x12);
    }
}

}  // namespace
