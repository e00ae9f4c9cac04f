// The autoplay tool's own parts: the PNG files, read back by libpng, for
// surfaces of each depth, the thumbnails' averaging, and the page each
// click wait belongs to over the whole story.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <tuple>

#include "autoplay/player.h"
#include "autoplay/png_file.h"
#include "autoplay/rgb_image.h"

namespace {

using autoplay::RgbImage;

// A colour for every pixel, all channels and both ends of their range used.
platform::Color Pattern(int x, int y) { return platform::RGB(uint8_t(x * 7 + y), uint8_t(255 - x * 5), uint8_t(y * 60 + x)); }

// What a channel keeps at a depth: 5 bits at 16, widened back to 8.
uint8_t Kept(int depth, uint8_t v) { return depth == 16 ? platform::Widen5(v >> 3) : v; }

class PngFile : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    void TearDown() override { std::filesystem::remove(path); }
    std::string path = (std::filesystem::temp_directory_path() /
                        ("kanarie-autoplay-test-" + std::to_string(::getpid()) + ".png")).string();
};

TEST_P(PngFile, HoldsTheSurfaceInRedGreenBlue) {
    const auto [depth, level] = GetParam();
    platform::Surface s(depth);
    s.SetSize(37, 5);  // an odd width: rows of 24 bits are not padded
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) s.SetPixel(x, y, Pattern(x, y));
    autoplay::WritePng(path, s, level);

    png_image back{};
    back.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&back, path.c_str())) << back.message;
    EXPECT_EQ(back.width, 37u);
    EXPECT_EQ(back.height, 5u);
    back.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(back));
    ASSERT_TRUE(png_image_finish_read(&back, nullptr, pixels.data(), 0, nullptr)) << back.message;
    std::vector<uint8_t> expected;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const platform::Color c = Pattern(x, y);
            for (uint8_t v : {platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)})
                expected.push_back(Kept(depth, v));
        }
    EXPECT_EQ(pixels, expected);
}

INSTANTIATE_TEST_SUITE_P(DepthsAndLevels, PngFile,
                         ::testing::Combine(::testing::Values(16, 24, 32), ::testing::Values(1, 9)));

TEST(PngFileError, NamesThePathItCouldNotWrite) {
    const std::string path = "/nonexistent-folder-of-kanarie/x.png";
    platform::Surface s(32);
    s.SetSize(2, 2);
    try {
        autoplay::WritePng(path, s, 1);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
}

std::vector<uint8_t> RgbAt(const RgbImage& img, int x, int y) {
    const uint8_t* p = img.Row(y) + size_t(x) * 3;
    return {p[0], p[1], p[2]};
}

TEST(Shrink, EachPixelIsTheRoundedMeanOfItsBlock) {
    platform::Surface s(24);
    s.SetSize(8, 4);  // new surfaces are black
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if ((x + y) % 2 == 0) s.SetPixel(x, y, platform::clWhite);  // left: a checkerboard
    s.SetPixel(7, 3, platform::RGB(0, 160, 0));                       // right: one green pixel in black
    const RgbImage small = autoplay::Shrink(s, 2, 1);
    EXPECT_EQ(RgbAt(small, 0, 0), (std::vector<uint8_t>{128, 128, 128}));  // 127.5 rounds up
    EXPECT_EQ(RgbAt(small, 1, 0), (std::vector<uint8_t>{0, 10, 0}));      // 160 / 16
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
