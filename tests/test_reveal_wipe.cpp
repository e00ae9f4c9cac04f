// The sprite reveal and the slatted wipe on the virtual clock, at each
// display depth: what reaches BackBuffer and the window in every band or
// frame, how long they take, and where a stop leaves them.
#include <string>

#include "cg/cg.h"
#include "harness.h"
#include "shell/common.h"
#include "shell/form1.h"
#include "transition_probe.h"

namespace {

using platform::Rect;
using platform::RGB;
using platform::Surface;

// Colours that read back unchanged from 5-5-5 surfaces too.
constexpr platform::Color kScene = RGB(0x21, 0x42, 0x63);
constexpr platform::Color kCovered = RGB(0, 0, 0xFF);  // the window where nothing was drawn
constexpr platform::Color kStale = RGB(0xFF, 0, 0xFF);  // DimBuffer before the transition

class Transitions : public testutil::Started, public ::testing::WithParamInterface<int> {
protected:
    void SetUpDisplay() override { sys.SetDisplay({1024, 768, GetParam(), 60}); }
    Surface& Window() { return Form1->Canvas(); }

    static void Fill(Surface& s, platform::Color c) {
        s.brush.SetColor(c);
        s.FillRect({0, 0, s.Width(), s.Height()});
    }
    // A scene in BackBuffer, a different picture on the window, and a
    // DimBuffer that shows whether it was rebuilt.
    void Prepare() {
        Fill(CG::BackBuffer, kScene);
        Fill(Window(), kCovered);
        Fill(CG::DimBuffer, kStale);
    }
    bool DimStale() { return CG::DimBuffer.ColorAt(0, 0) == kStale && CG::DimBuffer.ColorAt(639, 479) == kStale; }
};

// --- the wipe ---------------------------------------------------------

// A picture in which every column differs from its neighbours and from the
// scene, so that a column copied from the wrong place shows.
void PaintPicture(Surface& s) {
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) s.SetPixel(x, y, RGB(uint8_t(8 * x + 8), uint8_t(y), 0xC0));
}

// The frame that copies column x into BackBuffer, and the frame in which it
// reaches the window: the first column of a slat lies on the right edge of
// its frame's rectangle and is drawn one frame later.
int CopiedIn(int x) { return x / 16 + x % 16; }
int ShownIn(int x) { return x % 16 == 0 ? CopiedIn(x) + 1 : CopiedIn(x); }

// Which columns of BackBuffer and of the window hold the picture after each
// frame, against the schedule; "" when every column of every frame matches.
struct WipeRecord {
    std::vector<std::vector<bool>> back, window;  // [frame][column]
    std::string Mismatch(int frames) const {
        for (int r = 0; r < frames; ++r)
            for (size_t x = 0; x < back.at(size_t(r)).size(); ++x) {
                if (back[size_t(r)][x] != (CopiedIn(int(x)) <= r))
                    return "BackBuffer column " + std::to_string(x) + " after frame " + std::to_string(r);
                if (window[size_t(r)][x] != (ShownIn(int(x)) <= r))
                    return "window column " + std::to_string(x) + " after frame " + std::to_string(r);
            }
        return "";
    }
};

struct WipeRun {
    bool result;
    int32_t elapsed;
    WipeRecord seen;
};

// Wipes a picture of the given width in, looking at every frame halfway
// through its wait; a stop is requested in frame stopIn (-1: none).
WipeRun RunWipe(platform::HeadlessBackend& sys, Surface& window, int width, int stopIn) {
    CG::BackBuffer.SetSize(width, 480);
    CG::BackBuffer.brush.SetColor(kScene);
    CG::BackBuffer.FillRect({0, 0, width, 480});
    CG::LoadBuffer.SetSize(width, 480);
    PaintPicture(CG::LoadBuffer);

    WipeRun run{};
    testutil::FrameProbe probe(sys);
    const int frames = (width + 15) / 16 + 16;
    const uint32_t t0 = Common::TickNow();
    for (int r = 0; r < frames; ++r)
        probe.At(t0 + 50 * uint32_t(r) + 25, [&run, &window, width, r, stopIn] {
            const size_t columns = static_cast<size_t>(width);
            std::vector<bool> back(columns), shown(columns);
            for (int x = 0; x < width; ++x) {
                back[size_t(x)] = testutil::SameColumn(CG::BackBuffer, CG::LoadBuffer, x);
                shown[size_t(x)] = testutil::SameColumn(window, CG::LoadBuffer, x);
            }
            run.seen.back.push_back(back);
            run.seen.window.push_back(shown);
            if (r == stopIn) Common::AbortRequested = true;
        });
    run.result = CG::WipeIn(window);
    run.elapsed = int32_t(Common::TickNow() - t0);
    return run;
}

TEST_P(Transitions, TheWipeFollowsTheStaircaseColumnByColumn) {
    struct Case {
        int width, frames;
    };
    // 640 columns are 40 slats; 37 end in a slat of 5 columns.
    for (const Case c : {Case{640, 56}, Case{37, 19}}) {
        SCOPED_TRACE("width " + std::to_string(c.width));
        Prepare();
        const WipeRun run = RunWipe(sys, Window(), c.width, -1);
        EXPECT_TRUE(run.result);
        EXPECT_EQ(run.elapsed, 50 * c.frames) << "every frame waits its 50 ms, the empty last one too";
        ASSERT_EQ(run.seen.back.size(), size_t(c.frames));
        EXPECT_EQ(run.seen.Mismatch(c.frames), "");
        for (int x = 0; x < c.width; ++x)
            ASSERT_TRUE(testutil::SameColumn(CG::BackBuffer, CG::LoadBuffer, x)) << x;
        if (c.width < 640) {
            EXPECT_EQ(Window().ColorAt(c.width, 0), kCovered) << "nothing beyond the picture";
        }
        EXPECT_TRUE(testutil::HalfOf(CG::DimBuffer, CG::BackBuffer)) << "DimBuffer follows the new scene";
    }
}

TEST_P(Transitions, AStopEndsTheWipeAfterTheFrameInProgress) {
    // The first frame (which draws nothing), frames on the way, the frame
    // that copies the last column, and the last frame.
    for (const int r : {0, 1, 15, 40, 54, 55}) {
        SCOPED_TRACE("stop in frame " + std::to_string(r));
        Prepare();
        const WipeRun run = RunWipe(sys, Window(), 640, r);
        EXPECT_FALSE(run.result);
        EXPECT_FALSE(Common::AbortRequested) << "the stop is consumed by the wait";
        EXPECT_EQ(run.elapsed, 50 * r + 25);
        ASSERT_EQ(run.seen.back.size(), size_t(r + 1));
        EXPECT_EQ(run.seen.Mismatch(r + 1), "");
        // Nothing moved after the stop: BackBuffer and the window are as
        // the last look saw them.
        for (int x = 0; x < 640; ++x) {
            ASSERT_EQ(testutil::SameColumn(CG::BackBuffer, CG::LoadBuffer, x), CopiedIn(x) <= r) << x;
            ASSERT_EQ(testutil::SameColumn(Window(), CG::LoadBuffer, x), ShownIn(x) <= r) << x;
        }
        EXPECT_TRUE(DimStale()) << "an interrupted wipe does not rebuild DimBuffer";
    }
}

// --- the reveal -------------------------------------------------------

struct RevealCase {
    const char* name;
    int x, y, w, h;
    int stopInBand;  // -1: none
    int bands;       // bands drawn, as the virtual time shows
    bool result;
};

const RevealCase kReveals[] = {
    {"HeightZeroDrawsNoBand", 100, 50, 16, 0, -1, 0, true},
    {"HeightSixTakesTwoBands", 100, 50, 16, 6, -1, 2, true},
    {"FullWindowTakes120Bands", 0, 0, 640, 480, -1, 120, true},
    {"ClippedAtTheRightEdge", 630, 10, 16, 12, -1, 3, true},
    // Only 10 rows are on the window, but the bands count the full height.
    {"ClippedAtTheBottomCountsFullHeight", 10, 470, 16, 16, -1, 4, true},
    {"StopInTheSecondBand", 0, 0, 640, 480, 1, 2, false},
};

class Reveal : public Transitions {};

// A sprite of red and white stripes in its left half; its right half is
// transparent. Both differ from the scene and from the covered window.
void MakeSprite(int w, int h) {
    CG::LoadBuffer.SetSize(w, h);
    CG::MaskBuffer.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool opaque = x < w / 2;
            CG::LoadBuffer.SetPixel(x, y, opaque ? (y % 2 ? platform::clRed : platform::clWhite) : platform::clBlack);
            CG::MaskBuffer.SetPixel(x, y, opaque ? platform::clBlack : platform::clWhite);
        }
}

TEST_P(Reveal, BandsOfFourRowsTopToBottom) {
    for (const RevealCase& c : kReveals) {
        SCOPED_TRACE(c.name);
        Prepare();
        MakeSprite(c.w, c.h);
        const int left = std::max(c.x, 0), right = std::min(c.x + c.w, 640);

        // Rows of the window that show BackBuffer across the sprite's
        // columns, and whether the column right of it was left alone.
        auto revealedRows = [&] {
            std::vector<bool> rows(480);
            for (int y = 0; y < 480; ++y) {
                bool same = true;
                for (int x = left; x < right && same; ++x) same = Window().ColorAt(x, y) == CG::BackBuffer.ColorAt(x, y);
                rows[size_t(y)] = same;
            }
            return rows;
        };
        std::vector<std::vector<bool>> seen;
        testutil::FrameProbe probe(sys);
        const uint32_t t0 = Common::TickNow();
        for (int b = 0; b * 4 < c.h; ++b)
            probe.At(t0 + 10 * uint32_t(b) + 5, [&, b] {
                seen.push_back(revealedRows());
                if (b == c.stopInBand) Common::AbortRequested = true;
            });

        EXPECT_EQ(CG::RevealSprite(c.x, c.y, Window()), c.result);
        const int32_t elapsed = int32_t(Common::TickNow() - t0);
        EXPECT_EQ(elapsed, c.result ? 10 * c.bands : 10 * (c.bands - 1) + 5);
        ASSERT_EQ(seen.size(), size_t(c.bands));
        for (int b = 0; b < c.bands; ++b)
            for (int y = 0; y < 480; ++y)
                ASSERT_EQ(seen[size_t(b)][size_t(y)], y >= c.y && y < c.y + 4 * (b + 1))
                    << "row " << y << " after band " << b;
        if (right < 640) {
            EXPECT_EQ(Window().ColorAt(right, std::max(c.y, 0)), kCovered) << "bands stay within the sprite";
        }

        // The whole sprite is in the scene, however far the reveal got.
        if (c.h > 0) {
            const int lastRow = std::min(c.y + c.h, 480) - 1;
            EXPECT_EQ(CG::BackBuffer.ColorAt(left, lastRow), (lastRow - c.y) % 2 ? platform::clRed : platform::clWhite);
            EXPECT_EQ(CG::BackBuffer.ColorAt(right - 1, lastRow), kScene) << "transparent through the mask";
        }
        if (c.result)
            EXPECT_TRUE(testutil::HalfOf(CG::DimBuffer, CG::BackBuffer));
        else
            EXPECT_TRUE(DimStale()) << "an interrupted reveal does not rebuild DimBuffer";
    }
}

auto DepthName = [](const auto& info) { return "Bits" + std::to_string(info.param); };
INSTANTIATE_TEST_SUITE_P(Depth, Transitions, ::testing::Values(16, 24, 32), DepthName);
INSTANTIATE_TEST_SUITE_P(Depth, Reveal, ::testing::Values(16, 24, 32), DepthName);

}  // namespace
