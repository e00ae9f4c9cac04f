// The demo data set as the build lays it beside the tests (they run in the
// program's folder), and the sprite writer whose mask convention every
// later sprite relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <unistd.h>

#include "gen/canvas.h"
#include "gen/jpeg_writer.h"
#include "gen/lettering.h"
#include "gen/sprite.h"
#include "gen/title.h"

namespace {

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Decoded {
    std::string error;
    int width = 0, height = 0, components = 0;
    bool baseline = false;
    std::vector<uint8_t> rgb;
};

struct Trap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void TrapError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<Trap*>(cinfo->err)->jump, 1); }

// Straight through libjpeg, apart from the player's own decoder, so the
// check is on the file and not on how the player reads it.
Decoded DecodeJpeg(const std::vector<uint8_t>& file) {
    Decoded out;
    jpeg_decompress_struct cinfo{};
    Trap trap{};
    cinfo.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = TrapError;
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&cinfo);
        out.error = "libjpeg cannot decode it";
        return out;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&cinfo, TRUE);
    out.baseline = !cinfo.progressive_mode && !cinfo.arith_code && cinfo.data_precision == 8;
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    out.width = int(cinfo.output_width);
    out.height = int(cinfo.output_height);
    out.components = cinfo.output_components;
    out.rgb.resize(size_t(out.width) * size_t(out.height) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = &out.rgb[size_t(cinfo.output_scanline) * size_t(out.width) * 3];
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return out;
}

float LumaAt(const Decoded& picture, int x, int y) {
    const uint8_t* p = &picture.rgb[(size_t(y) * size_t(picture.width) + size_t(x)) * 3];
    return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
}

class DataGenTitle : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = ReadBytes("EVENT/start.eve");
        ASSERT_FALSE(file_.empty()) << "EVENT/start.eve is missing beside the tests";
        picture_ = DecodeJpeg(file_);
        ASSERT_EQ(picture_.error, "");
    }
    std::vector<uint8_t> file_;
    Decoded picture_;
};

TEST_F(DataGenTitle, IsABaselineColourJpegOfTheScreenSize) {
    EXPECT_EQ(picture_.width, 640);
    EXPECT_EQ(picture_.height, 480);
    EXPECT_EQ(picture_.components, 3);
    EXPECT_TRUE(picture_.baseline);
}

TEST_F(DataGenTitle, IsAPaintingWithLetteringNotAFlatFill) {
    double sum = 0, squares = 0;
    float darkest = 255, brightest = 0;
    for (int y = 0; y < picture_.height; ++y)
        for (int x = 0; x < picture_.width; ++x) {
            const float l = LumaAt(picture_, x, y);
            sum += l;
            squares += double(l) * l;
            darkest = std::min(darkest, l);
            brightest = std::max(brightest, l);
        }
    const double n = double(picture_.width) * picture_.height;
    const double deviation = std::sqrt(squares / n - (sum / n) * (sum / n));
    EXPECT_GT(deviation, 30.0);
    // Fades work on the full channel range, so the picture spans it.
    EXPECT_LT(darkest, 20.0f);
    EXPECT_GT(brightest, 235.0f);

    // Light letters over a dark evening sky.
    const datagen::Box& box = datagen::kTitleLettering;
    int bright = 0, dark = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            const float l = LumaAt(picture_, x, y);
            bright += l > 220.0f;
            dark += l < 70.0f;
        }
    EXPECT_GT(bright, 1000) << "no lettering in the title box";
    EXPECT_GT(dark, 2000) << "no dark sky behind the lettering";
}

TEST_F(DataGenTitle, RepaintingGivesTheSameBytes) {
    const datagen::Canvas title = datagen::PaintTitle();
    EXPECT_TRUE(datagen::EncodeJpeg(title.Width(), title.Height(), title.ToBytes()) == file_)
        << "the generator is not deterministic";
}

// A sprite 7 pixels wide, so each BMP row needs padding, with a colour
// that differs along both axes, so swapped channels or rows show.
TEST(DataGenSprite, WritesSpriteAndMaskKeepingTheMaskConvention) {
    constexpr int kWidth = 7, kHeight = 5;
    // Coverage right around the 50% threshold as well as plainly in or out.
    constexpr float kAlpha[kHeight][kWidth] = {
        {0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f},   {0.0f, 0.49f, 1.0f, 0.5f, 1.0f, 0.51f, 0.0f},
        {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},   {0.2f, 0.8f, 0.0f, 0.0f, 0.0f, 0.8f, 0.2f},
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}};
    auto colour = [](int x, int y) { return std::array<uint8_t, 3>{uint8_t(30 + 30 * x), uint8_t(40 + 40 * y), 200}; };
    datagen::Canvas art(kWidth, kHeight);
    datagen::Mask alpha(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto c = colour(x, y);
            art.At(x, y) = {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f};
            alpha.At(x, y) = kAlpha[y][x];
        }

    const auto dir = std::filesystem::temp_directory_path() / ("kanarie-datagen-" + std::to_string(getpid()));
    datagen::WriteSprite(dir / "CHR" / "bird.chr", dir / "CHR" / "birdm.chr", art, alpha);
    const std::vector<uint8_t> sprite = ReadBytes(dir / "CHR" / "bird.chr");
    const std::vector<uint8_t> mask = ReadBytes(dir / "CHR" / "birdm.chr");
    std::filesystem::remove_all(dir);

    constexpr size_t kStride = 24;  // 7 * 3 bytes, padded to a multiple of 4
    for (const auto* file : {&sprite, &mask}) {
        ASSERT_EQ(file->size(), 54 + kStride * kHeight);
        auto u32 = [file](size_t at) {
            return uint32_t((*file)[at]) | uint32_t((*file)[at + 1]) << 8 | uint32_t((*file)[at + 2]) << 16 |
                   uint32_t((*file)[at + 3]) << 24;
        };
        EXPECT_EQ((*file)[0], 'B');
        EXPECT_EQ((*file)[1], 'M');
        EXPECT_EQ(u32(2), file->size());
        EXPECT_EQ(u32(10), 54u);   // pixels right after the headers
        EXPECT_EQ(u32(14), 40u);   // BITMAPINFOHEADER
        EXPECT_EQ(u32(18), uint32_t(kWidth));
        EXPECT_EQ(u32(22), uint32_t(kHeight));  // positive: bottom-up
        EXPECT_EQ(u32(28) & 0xFFFF, 24u);
        EXPECT_EQ(u32(30), 0u);  // uncompressed
    }
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const size_t at = 54 + size_t(kHeight - 1 - y) * kStride + size_t(x) * 3;
            const bool opaque = kAlpha[y][x] >= 0.5f;
            const auto c = colour(x, y);
            const std::array<uint8_t, 3> wantSprite = opaque ? std::array<uint8_t, 3>{c[2], c[1], c[0]}
                                                             : std::array<uint8_t, 3>{0, 0, 0};
            const uint8_t wantMask = opaque ? 0 : 255;
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(sprite[at + k], wantSprite[k]) << "sprite at " << x << "," << y;
                EXPECT_EQ(mask[at + k], wantMask) << "mask at " << x << "," << y;
            }
        }
}

TEST(DataGenLettering, AFontWithoutTheCharactersNamesThePackageToInstall) {
    // A private-use character no installed font draws.
    try {
        datagen::Lettering font("IPAMincho:lang=ja", 12, "\U0010FFFD");
        FAIL() << "opened " << font.FontFile();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(datagen::kMinchoPackage), std::string::npos) << e.what();
    }
}

}  // namespace
