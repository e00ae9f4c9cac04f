// The desktop's icon as the data generator paints it: at every size an RGBA
// PNG that any reader decodes to the pixels painted, round and clear outside
// the disc, the canary's yellow in it, the same bytes on every build.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gen/icon.h"
#include "gen/png_writer.h"

namespace {

struct Decoded {
    bool ok = false;
    std::string error;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

Decoded DecodeWithLibpng(const std::vector<uint8_t>& png) {
    Decoded d;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        d.error = image.message;
        return d;
    }
    d.width = int(image.width);
    d.height = int(image.height);
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    d.rgba.resize(PNG_IMAGE_SIZE(image));
    d.ok = png_image_finish_read(&image, nullptr, d.rgba.data(), 0, nullptr) != 0 && alpha;
    if (!d.ok) d.error = alpha ? image.message : "no alpha channel";
    return d;
}

TEST(DataGenIcon, EverySizeIsAClearCornerDiscWithTheCanaryThatLibpngReadsBack) {
    for (const int size : datagen::kIconSizes) {
        SCOPED_TRACE("size " + std::to_string(size));
        const std::vector<uint8_t> painted = datagen::PaintIcon(size);
        ASSERT_EQ(painted.size(), size_t(size) * size_t(size) * 4);
        const std::vector<uint8_t> png = datagen::EncodePng(size, size, painted);
        EXPECT_EQ(png, datagen::EncodePng(size, size, datagen::PaintIcon(size))) << "painted again differently";

        const Decoded d = DecodeWithLibpng(png);
        ASSERT_TRUE(d.ok) << d.error;
        EXPECT_EQ(d.width, size);
        EXPECT_EQ(d.height, size);
        EXPECT_EQ(d.rgba, painted) << "libpng reads other pixels than were painted";

        auto alpha = [&](int x, int y) { return painted[(size_t(y) * size_t(size) + size_t(x)) * 4 + 3]; };
        for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_EQ(alpha(x, y), 0) << "corner " << x << "," << y;
        EXPECT_EQ(alpha(size / 2, size / 2), 255);
        EXPECT_EQ(alpha(size / 2, size / 10), 255) << "the disc fills most of the square";
        EXPECT_EQ(alpha(size / 10, size / 2), 255) << "the disc fills most of the square";

        // The bird: bright yellow pixels near the middle, a fair share of
        // the icon at every size.
        int yellow = 0;
        for (size_t i = 0; i < painted.size(); i += 4)
            if (painted[i] > 200 && painted[i + 1] > 160 && painted[i + 2] < 120 && painted[i + 3] == 255) ++yellow;
        EXPECT_GT(yellow, size * size / 20) << "too little of the canary's yellow";
    }
}

TEST(DataGenIcon, APngOfTheWrongNumberOfBytesIsRefused) {
    EXPECT_THROW(datagen::EncodePng(2, 2, std::vector<uint8_t>(15)), std::runtime_error);
    EXPECT_THROW(datagen::EncodePng(0, 2, {}), std::runtime_error);
}

}  // namespace
