// Raster transfers, fills and device-independent pixel arrays at every depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/dib.h"
#include "platform/error.h"
#include "platform/surface.h"
#include "platform/surface_columns.h"

namespace {

using platform::Color;
using platform::CopyMode;
using platform::Rect;
using platform::Surface;

// The fill counts as a change of the surface, so a test that watches changes has to call
// TakeChanged before its own drawing.
Surface Filled(int depth, int w, int h, Color c) {
    Surface s(depth);
    s.SetSize(w, h);
    s.brush.SetColor(c);
    s.FillRect({0, 0, w, h});
    return s;
}

// The parameter is the depth in bits per pixel; the suite below runs each of these tests at 16, 24
// and 32.
class SurfaceDepths : public ::testing::TestWithParam<int> {};

TEST_P(SurfaceDepths, TransferModesCombinePixelsBitwise) {
    const int depth = GetParam();
    struct Case {
        CopyMode mode;
        Color dst, src, expect;
    };
    // Channels chosen to survive 5-5-5 packing unchanged (31, 1 and 16 in five bits).
    const Color a = platform::RGB(0xFF, 0x08, 0x84), b = platform::RGB(0x84, 0xFF, 0x08);
    // Worked by channel, a AND b is FF & 84 = 84, 08 & FF = 08, 84 & 08 = 00. At 16 bits the OR of
    // the last channel joins the codes 16 and 1 to 17, which reads back as 8C, the same as 84 | 08
    // in eight bits.
    const Case cases[] = {
        {CopyMode::SrcCopy, a, b, b},
        {CopyMode::SrcAnd, a, b, platform::RGB(0x84, 0x08, 0x00)},
        {CopyMode::SrcPaint, a, b, platform::RGB(0xFF, 0xFF, 0x8C)},
        // The mask pairs: white keeps the scene under AND, black adds nothing under OR.
        {CopyMode::SrcAnd, a, platform::clWhite, a},
        {CopyMode::SrcPaint, a, platform::clBlack, a},
        {CopyMode::SrcAnd, a, platform::clBlack, platform::clBlack},
    };
    for (const Case& c : cases) {
        Surface dst = Filled(depth, 8, 4, c.dst);
        Surface src = Filled(depth, 8, 4, c.src);
        // The mode is taken from the surface drawn on, not from the source.
        dst.copyMode = c.mode;
        // The rectangle covers x 2 to 5 and y 1 to 2. The probes are two opposite corners inside
        // it and the nearest pixels beyond its left, right and bottom edges.
        dst.CopyRect({2, 1, 6, 3}, src, {2, 1, 6, 3});
        EXPECT_EQ(dst.ColorAt(2, 1), c.expect) << "mode " << int(c.mode);
        EXPECT_EQ(dst.ColorAt(5, 2), c.expect);
        EXPECT_EQ(dst.ColorAt(1, 1), c.dst) << "outside the rectangle";
        EXPECT_EQ(dst.ColorAt(6, 2), c.dst) << "right edge is exclusive";
        EXPECT_EQ(dst.ColorAt(2, 3), c.dst) << "bottom edge is exclusive";
    }
}

TEST_P(SurfaceDepths, TransfersClipAtEveryEdge) {
    const int depth = GetParam();
    struct Case {
        Rect dest;
        int changed;  // pixels of the 10 x 10 target that take the source
    };
    // The first rectangle loses three columns and two rows of its 8 x 8, leaving 5 x 6. The second
    // keeps columns 7 to 9 and rows 8 to 9. The one starting at x 10 touches the target's
    // exclusive right edge and changes nothing.
    const Case cases[] = {
        {{-3, -2, 5, 6}, 5 * 6}, {{7, 8, 15, 16}, 3 * 2}, {{-20, 0, -10, 10}, 0},
        {{10, 0, 18, 8}, 0},     {{0, 0, 8, 8}, 8 * 8},
    };
    for (const Case& c : cases) {
        Surface dst = Filled(depth, 10, 10, platform::clBlack);
        Surface src = Filled(depth, 8, 8, platform::clWhite);
        dst.CopyRect(c.dest, src, {0, 0, 8, 8});
        int changed = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) changed += dst.ColorAt(x, y) == platform::clWhite;
        EXPECT_EQ(changed, c.changed) << c.dest.Left << "," << c.dest.Top;
    }
    // A source rectangle reaching past its own surface copies only what is there.
    Surface dst = Filled(depth, 10, 10, platform::clBlack);
    // The source has pixels 0 to 3 each way, so (3, 3) is the last one copied and (4, 4) keeps the
    // target's black.
    Surface src = Filled(depth, 4, 4, platform::clWhite);
    dst.CopyRect({0, 0, 8, 8}, src, {0, 0, 8, 8});
    EXPECT_EQ(dst.ColorAt(3, 3), platform::clWhite);
    EXPECT_EQ(dst.ColorAt(4, 4), platform::clBlack);
}

// The same seed gives the same picture, so expected and actual surfaces can start alike. Varied
// pixels make a copy from the wrong place visible, which a flat colour would hide.
Surface Noise(int depth, int w, int h, uint32_t seed) {
    Surface s(depth);
    s.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Unsigned arithmetic wraps at 32 bits by definition. The shift below leaves 24 bits
            // for the colour and drops the lowest ones, which repeat after short periods in a
            // generator of this kind.
            seed = seed * 1664525u + 1013904223u;
            s.SetPixel(x, y, Color(seed >> 8));
        }
    return s;
}

// The sizes are compared first, so the bytes of b are read only when they match. The depth is not
// compared: both surfaces must have the same one, or the length taken from a would not fit b.
// Padding at the row ends counts as well.
bool SameBytes(const Surface& a, const Surface& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Bits(), a.Bits() + size_t(a.Stride()) * size_t(a.Height()), b.Bits());
}

// A transfer within one surface whose source and destination overlap
// leaves what a transfer from an untouched copy of the surface leaves,
// whichever way the rectangle moves.
TEST_P(SurfaceDepths, OverlappingTransfersWithinOneSurfaceReadTheSourceFirst) {
    const int depth = GetParam();
    struct Case {
        const char* name;
        CopyMode mode;
        Rect source;
        int toX, toY;         // the destination's top-left
        bool whole = false;   // Draw: the whole surface at (toX, toY)
    };
    const Rect r{4, 4, 16, 12};
    // The shifts are smaller than the 12 x 8 rectangle, so source and destination overlap. In
    // "Down" rows 4 to 11 go to rows 6 to 13: copying from the top would overwrite row 6 before it
    // is read as the source of row 8. "Up" is the mirror case, and the sideways ones pose the same
    // problem within a row.
    const Case cases[] = {
        {"Down", CopyMode::SrcCopy, r, 4, 6},
        {"Up", CopyMode::SrcCopy, r, 4, 2},
        {"Right", CopyMode::SrcCopy, r, 7, 4},
        {"Left", CopyMode::SrcCopy, r, 1, 4},
        {"DownLeft", CopyMode::SrcCopy, r, 2, 7},
        {"UpRight", CopyMode::SrcCopy, r, 6, 1},
        {"AndDown", CopyMode::SrcAnd, r, 4, 6},
        {"AndUp", CopyMode::SrcAnd, r, 4, 2},
        {"OrRight", CopyMode::SrcPaint, r, 7, 4},
        {"OrLeft", CopyMode::SrcPaint, r, 1, 4},
        {"DrawDownRight", CopyMode::SrcCopy, {}, 3, 2, true},
        {"DrawUpLeft", CopyMode::SrcCopy, {}, -3, -2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s = Noise(depth, 20, 16, 5);
        // This copy must own its pixels, since it is the untouched source for the expected result
        // and the reference for the last check.
        const Surface before = s;
        const Rect source = c.whole ? Rect{0, 0, s.Width(), s.Height()} : c.source;
        const Rect dest{c.toX, c.toY, c.toX + source.Width(), c.toY + source.Height()};
        Surface expected = before;
        expected.copyMode = s.copyMode = c.mode;
        // Here source and destination are different surfaces, so the order in which pixels are
        // copied cannot matter.
        expected.CopyRect(dest, before, source);
        if (c.whole)
            s.Draw(c.toX, c.toY, s);
        else
            s.CopyRect(dest, s, source);
        EXPECT_TRUE(SameBytes(s, expected));
        // Without this a CopyRect that did nothing would pass, because expected and actual would
        // both still equal the start.
        EXPECT_FALSE(SameBytes(s, before)) << "the transfer changed something";
    }
}

// A set of one-pixel columns in one call leaves exactly what one CopyRect
// per column leaves, wherever the columns lie and whatever is clipped.
TEST_P(SurfaceDepths, ColumnTransfersMatchOneCopyRectPerColumn) {
    const int depth = GetParam();
    struct Case {
        const char* name;
        std::vector<int> xs;
        int top, bottom;
        int srcWidth = 100;
        CopyMode mode = CopyMode::SrcCopy;
    };
    std::vector<int> staircase;  // a frame of the wipe
    // The columns run 80, 65, 50, 35, 20, 5 and then -10 down to -145, so six lie on the surface
    // and ten are left out.
    for (int i = 0; i < 16; ++i) staircase.push_back(16 * 5 - 15 * i);
    // The source is 28 rows high and the target 30, so a bottom of 30 already reaches two rows
    // past the source. With a source 40 wide, column 39 is the last one copied, and 40 and 70 are
    // dropped though the target has them.
    const Case cases[] = {
        {"Staircase", staircase, 0, 30},
        {"OutsideLeftOut", {-1, 0, 99, 100, 250}, 0, 30},
        {"FarApartAndRepeated", {97, 2, 97, 50}, 3, 20},
        {"RowsClipped", {10, 11, 12}, -5, 45},
        {"NarrowerSource", {5, 39, 40, 70}, 0, 30, 40},
        {"OtherModes", {3, 60}, 0, 30, 100, CopyMode::SrcAnd},
        {"Nothing", {}, 0, 30},
        {"NoRows", {4}, 12, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Surface src = Noise(depth, c.srcWidth, 28, 7);
        // Both targets start from the same noise, so bytes that neither way should touch are
        // compared too.
        Surface oneCall = Noise(depth, 100, 30, 99), perColumn = oneCall;
        oneCall.copyMode = perColumn.copyMode = c.mode;
        // For "Nothing" the count is zero and the pointer may be null, as data() of an empty
        // vector allows.
        oneCall.CopyColumns(c.xs.data(), int(c.xs.size()), c.top, c.bottom, src);
        // Source and destination rectangles are the same: a column keeps its place and is not
        // moved.
        for (int x : c.xs) perColumn.CopyRect({x, c.top, x + 1, c.bottom}, src, {x, c.top, x + 1, c.bottom});
        EXPECT_TRUE(SameBytes(oneCall, perColumn));
    }
}

// The masked vector copy and the portable pixel loop copy the same bytes,
// including columns in the last, partial mask word, and touch no other.
TEST(SurfaceColumns, VectorAndPortableRowLoopsAgree) {
    // A null pointer means that the processor lacks the instructions; the test is then skipped,
    // not failed.
    const platform::columns::MaskedCopy vec = platform::columns::VectorMaskedCopy();
    if (vec == nullptr) GTEST_SKIP() << "no AVX-512 BW here";
    // Columns 20 and 21 are neighbours, and at three bytes a pixel column 21 takes bytes 63 to 65,
    // across the border of two mask words. Column 84 ends in a partly used word at each of the
    // three pixel sizes.
    const std::vector<int> xs = {0, 5, 20, 21, 40, 84};
    for (int bpp : {2, 3, 4}) {
        SCOPED_TRACE(bpp);
        // Six mask words at four bytes a pixel span 384 bytes, which still lie within a row of
        // 400.
        const size_t stride = 400, rows = 3;  // room for column 84 at 4 bytes
        std::vector<uint8_t> src(stride * rows), a(src.size());
        // The two patterns differ at each index: their difference, 24 * i + 6, is never a multiple
        // of 256. A copied byte can therefore be told from an untouched one.
        for (size_t i = 0; i < src.size(); ++i) src[i] = uint8_t(i * 37 + 11), a[i] = uint8_t(i * 13 + 5);
        std::vector<uint8_t> b = a, before = a;
        // Rounded up to whole words: 85 pixels of three bytes are 255 bits and need four words.
        std::vector<uint64_t> masks((size_t(85 * bpp) + 63) / 64, 0);
        // Bit n stands for byte n of a row, so a column sets one bit for each of its bytes. Column
        // 21 at three bytes sets bit 63 of the first word and bits 0 and 1 of the second.
        for (int x : xs)
            for (int k = 0; k < bpp; ++k) masks[size_t(x * bpp + k) / 64] |= uint64_t(1) << ((x * bpp + k) % 64);
        vec(a.data(), stride, src.data(), stride, int(rows), masks.data(), masks.size());
        platform::columns::CopyPixels(b.data(), stride, src.data(), stride, int(rows), xs.data(), int(xs.size()), bpp);
        EXPECT_EQ(a, b);
        // Agreement alone would also hold if both loops did nothing, so two bytes in the second
        // row are checked against the source and the old target.
        EXPECT_EQ(a[stride + size_t(84 * bpp)], src[stride + size_t(84 * bpp)]) << "a column is copied";
        EXPECT_EQ(a[stride + size_t(83 * bpp)], before[stride + size_t(83 * bpp)]) << "its neighbour is not";
    }
}

// What a window must show again: the rectangle around every change since
// it last asked, clipped to the surface, and nothing for drawing that
// changed nothing.
TEST_P(SurfaceDepths, ChangesAreCollectedAsOneRectangle) {
    const int depth = GetParam();
    // All four edges must agree, so a case without changes has to give exactly 0, 0, 0, 0 and not
    // just some empty rectangle.
    auto same = [](const Rect& a, const Rect& b) {
        return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
    };
    const Surface src = Filled(depth, 50, 50, platform::clWhite);
    struct Case {
        const char* name;
        std::function<void(Surface&)> draw;
        Rect expect;  // Right == Left: nothing
    };
    const Case cases[] = {
        {"CopyClipped", [&](Surface& s) { s.CopyRect({90, 70, 130, 90}, src, {0, 0, 40, 20}); }, {90, 70, 100, 80}},
        {"CopyOtherMode",
         [&](Surface& s) {
             s.copyMode = CopyMode::SrcAnd;
             s.CopyRect({5, 6, 15, 16}, src, {0, 0, 10, 10});
         },
         {5, 6, 15, 16}},
        {"FillAndPixel",
         [&](Surface& s) {
             s.brush.SetColor(platform::clRed);
             s.FillRect({10, 10, 20, 20});
             // The pixel counts as the rectangle from (40, 3) to (41, 4). Joined with the fill it
             // gives 10, 3, 41, 20, including the unchanged area between them.
             s.SetPixel(40, 3, platform::clWhite);
         },
         {10, 3, 41, 20}},
        {"ClearBrushFillsNothing",
         [&](Surface& s) {
             s.brush.style = platform::BrushStyle::Clear;
             s.FillRect({10, 10, 20, 20});
         },
         {0, 0, 0, 0}},
        {"OutsideChangesNothing", [&](Surface& s) { s.SetPixel(-1, 5, platform::clRed); }, {0, 0, 0, 0}},
        {"Columns",
         [&](Surface& s) {
             // Columns are reported across the full width: 3 and 30 give 0 to 100, and only the
             // rows are exact.
             const int xs[] = {3, 30};
             s.CopyColumns(xs, 2, 4, 9, src);
         },
         {0, 4, 100, 9}},
        {"Whole", [&](Surface& s) { s.Touch(); }, {0, 0, 100, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s = Filled(depth, 100, 80, platform::clBlack);
        // Discards the change left by the black fill, which would otherwise widen each expected
        // rectangle to the whole surface.
        s.TakeChanged();
        c.draw(s);
        const Rect got = s.TakeChanged();
        EXPECT_TRUE(same(got, c.expect)) << got.Left << "," << got.Top << "," << got.Right << "," << got.Bottom;
        const Rect again = s.TakeChanged();
        EXPECT_EQ(again.Width() * again.Height(), 0) << "taken once";
    }
}

TEST_P(SurfaceDepths, FillRespectsTheBrushStyle) {
    Surface s = Filled(GetParam(), 4, 4, platform::clRed);
    s.brush.SetColor(platform::clWhite);
    // The style has to be set after the colour, because SetColor makes the brush solid.
    s.brush.style = platform::BrushStyle::Clear;
    s.FillRect({0, 0, 4, 4});
    EXPECT_EQ(s.ColorAt(1, 1), platform::clRed);
    s.brush.SetColor(platform::clWhite);  // a colour makes it solid again
    s.FillRect({0, 0, 4, 4});
    EXPECT_EQ(s.ColorAt(1, 1), platform::clWhite);
}

TEST_P(SurfaceDepths, DibRowsRunBottomUpAndRoundTrip) {
    const int depth = GetParam();
    Surface s = Filled(depth, 5, 3, platform::clBlack);  // odd width: rows padded
    s.SetPixel(0, 0, platform::clWhite);                // top-left
    platform::BitmapInfo info{};
    info.bmiHeader.biSize = 40;
    // Without an array the call only fills in the header from the surface; the later calls need
    // that header to match.
    ASSERT_NE(platform::GetDIBits(s, 0, 0, nullptr, &info), 0);
    EXPECT_EQ(info.bmiHeader.biWidth, 5);
    EXPECT_EQ(info.bmiHeader.biHeight, 3);
    EXPECT_EQ(info.bmiHeader.biBitCount, depth);
    // Rows are padded to a multiple of four bytes. Five pixels take 10 bytes at 16 bits, padded to
    // 12, and 15 at 24 bits, padded to 16; at 32 bits the 20 bytes need no padding.
    const uint32_t stride = platform::DibStride(5, depth);
    EXPECT_EQ(stride % 4, 0u);
    EXPECT_EQ(info.bmiHeader.biSizeImage, stride * 3);

    // The filler is not zero, so the black pixel found at the start of the array proves that the
    // row was written.
    std::vector<uint8_t> bits(stride * 3, 0xAB);
    ASSERT_EQ(platform::GetDIBits(s, 0, 3, bits.data(), &info), 3);
    // The top-left pixel is the first pixel of the last array row.
    const uint8_t* lastRow = bits.data() + 2 * stride;
    EXPECT_NE(lastRow[0], 0);
    EXPECT_EQ(bits[0], 0);
    if (depth == 16) {
        // White in 5-5-5 sets fifteen bits and leaves the top one clear; the low byte comes first.
        EXPECT_EQ(lastRow[0] | (lastRow[1] << 8), 0x7FFF);
    }

    // Red occurs nowhere in the original, so a pixel that SetDIBits missed would show in the
    // comparison.
    Surface back = Filled(depth, 5, 3, platform::clRed);
    ASSERT_EQ(platform::SetDIBits(back, 0, 3, bits.data(), &info), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(back.ColorAt(x, y), s.ColorAt(x, y));
}

INSTANTIATE_TEST_SUITE_P(Depth, SurfaceDepths, ::testing::Values(16, 24, 32),
                         [](const auto& info) { return "Bits" + std::to_string(info.param); });

TEST(Surface, DibAccessFailsOnEmptyOrMismatchedSurfaces) {
    Surface empty(32);
    platform::BitmapInfo info{};
    EXPECT_EQ(platform::GetDIBits(empty, 0, 0, nullptr, &info), 0);
    Surface s = Filled(32, 4, 4, platform::clWhite);
    ASSERT_NE(platform::GetDIBits(s, 0, 0, nullptr, &info), 0);
    info.bmiHeader.biHeight = 5;  // header of another picture
    // Five rows of 16 bytes fit easily, so the array would be large enough even if the wrong
    // height were accepted.
    std::vector<uint8_t> bits(64 * 5);
    EXPECT_EQ(platform::GetDIBits(s, 0, 4, bits.data(), &info), 0);
    EXPECT_EQ(platform::SetDIBits(s, 0, 4, bits.data(), &info), 0);
    // The height is put right again so that the bit count is the only mismatch left.
    info.bmiHeader.biHeight = 4;
    info.bmiHeader.biBitCount = 8;
    EXPECT_EQ(platform::GetDIBits(s, 0, 4, bits.data(), &info), 0);
}

TEST(Surface, AbsurdSizesAreRefusedBeforeAllocating) {
    Surface s(32);
    // At four bytes a pixel this would be about 16.9 billion bytes, more than 32-bit arithmetic
    // can hold.
    EXPECT_THROW(s.SetSize(65000, 65000), platform::Error);
    EXPECT_THROW(s.SetSize(-1, 10), platform::Error);
    EXPECT_TRUE(s.Empty());
    // A refused size leaves the surface empty but usable, so a sensible size afterwards still
    // works.
    s.SetSize(640, 480);
    EXPECT_EQ(s.Width(), 640);
}

// A depth of 15 is not taken as 16, although the 16-bit surface stores five bits a channel.
TEST(Surface, DepthsOtherThan16And24BecomeTrueColour) {
    EXPECT_EQ(Surface(8).Depth(), 32);
    EXPECT_EQ(Surface(15).Depth(), 32);
    EXPECT_EQ(Surface(24).Depth(), 24);
}

}  // namespace
