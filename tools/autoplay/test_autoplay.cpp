// The autoplay tool's own parts: the canvas in RGB at each depth, the
// thumbnails' averaging, the PNG files as libpng reads them back, and the
// page each click wait belongs to over the whole story.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "autoplay/player.h"
#include "autoplay/png_file.h"
#include "autoplay/rgb_image.h"

namespace {

using autoplay::RgbImage;

std::vector<uint8_t> RgbAt(const RgbImage& img, int x, int y) {
    const uint8_t* p = img.Row(y) + size_t(x) * 3;
    return {p[0], p[1], p[2]};
}

class CanvasToRgb : public ::testing::TestWithParam<int> {};

TEST_P(CanvasToRgb, GivesRedGreenBlueInThatOrder) {
    const int depth = GetParam();
    platform::Surface s(depth);
    s.SetSize(3, 2);
    s.SetPixel(0, 0, platform::RGB(0xFF, 0x80, 0x08));
    s.SetPixel(2, 1, platform::RGB(0x10, 0x20, 0xF8));
    const RgbImage img = autoplay::ToRgb(s);
    ASSERT_EQ(img.width, 3);
    ASSERT_EQ(img.height, 2);
    // 5 bits a channel at 16: the low bits are lost and widened back.
    const auto five = [depth](uint8_t v) { return depth == 16 ? platform::Widen5(v >> 3) : v; };
    EXPECT_EQ(RgbAt(img, 0, 0), (std::vector<uint8_t>{five(0xFF), five(0x80), five(0x08)}));
    EXPECT_EQ(RgbAt(img, 2, 1), (std::vector<uint8_t>{five(0x10), five(0x20), five(0xF8)}));
    EXPECT_EQ(RgbAt(img, 1, 0), (std::vector<uint8_t>{0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Depths, CanvasToRgb, ::testing::Values(16, 24, 32));

TEST(Shrink, EachPixelIsTheRoundedMeanOfItsBlock) {
    RgbImage img(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x + y) % 2 == 0 && x < 4) std::fill_n(img.Row(y) + x * 3, 3, uint8_t(255));  // left: a checkerboard
    img.Row(3)[7 * 3 + 1] = 160;  // right: one green pixel in black
    const RgbImage small = autoplay::Shrink(img, 2, 1);
    EXPECT_EQ(RgbAt(small, 0, 0), (std::vector<uint8_t>{128, 128, 128}));  // 127.5 rounds up
    EXPECT_EQ(RgbAt(small, 1, 0), (std::vector<uint8_t>{0, 10, 0}));      // 160 / 16
}

class PngFile : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { std::filesystem::remove(path); }
    std::string path = (std::filesystem::temp_directory_path() /
                        ("kanarie-autoplay-test-" + std::to_string(::getpid()) + ".png")).string();
};

TEST_P(PngFile, ReadsBackAsWritten) {
    RgbImage img(37, 5);  // an odd width: rows are not padded
    for (size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = uint8_t(i * 7 + i / 3);
    autoplay::WritePng(path, img, GetParam());

    png_image back{};
    back.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&back, path.c_str())) << back.message;
    EXPECT_EQ(back.width, 37u);
    EXPECT_EQ(back.height, 5u);
    back.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(back));
    ASSERT_TRUE(png_image_finish_read(&back, nullptr, pixels.data(), 0, nullptr)) << back.message;
    EXPECT_EQ(pixels, img.pixels);
}

INSTANTIATE_TEST_SUITE_P(Levels, PngFile, ::testing::Values(1, 9));

TEST(PngFileError, NamesThePathItCouldNotWrite) {
    const std::string path = "/nonexistent-folder-of-kanarie/x.png";
    try {
        autoplay::WritePng(path, RgbImage(2, 2), 1);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
}

// The whole story: a wait ends its page exactly when it is a page mark,
// asked for by the story or reached by a text that filled the page, and
// never at a line mark; pages count from 1 in each scene.
TEST(Player, EndsAPageAtEveryPageMarkAndAtNoLineMark) {
    autoplay::Player player(16);
    player.Play();
    ASSERT_TRUE(player.Boxes().empty()) << player.Boxes().front().text;
    ASSERT_FALSE(player.Waits().empty());
    int scene = -1, pageMarks = 0, textTurns = 0;
    for (const autoplay::ClickWait& w : player.Waits()) {
        ASSERT_LT(w.step, player.Trace().size());
        const std::string& step = player.Trace()[w.step].step;
        EXPECT_EQ(w.endsPage, step != "LineWait") << "wait at " << w.at << " in " << step;
        pageMarks += step == "PageMarkWait";
        textTurns += step == "PrintLine" || step == "PrintText";
        if (w.scene != scene) {
            EXPECT_EQ(w.page, 1) << "the first wait of scene " << w.scene;
        }
        scene = w.scene;
    }
    EXPECT_EQ(pageMarks, 9);
    EXPECT_GT(textTurns, 0);
}

}  // namespace
