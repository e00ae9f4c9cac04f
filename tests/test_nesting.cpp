// Handlers that run inside a transition's waits and change the scene's
// surfaces under it, as a story started from the menu does when it runs
// inside another story's wait and then leaves by an error (so that the
// outer story is not told to stop and its transition goes on).
#include <cstring>

#include "cg/cg.h"
#include "harness.h"
#include "platform/error.h"
#include "shell/common.h"
#include "shell/form1.h"
#include "transition_probe.h"

namespace {

using platform::Surface;

uint32_t Pattern(int x, int y) { return platform::RGB(uint8_t(x), uint8_t(y), uint8_t(x ^ y)); }


struct NestingCase {
    const char* name;
    bool (*fade)(Surface&);
    bool fadesIn;
};

class FadeUnderANestedStory : public testutil::Started, public ::testing::WithParamInterface<NestingCase> {};

TEST_P(FadeUnderANestedStory, GoesOnFromItsOwnPixels) {
    const NestingCase& c = GetParam();
    Surface& window = Form1->Canvas();
    CG::BackBuffer.brush.SetColor(platform::clBlack);
    CG::BackBuffer.FillRect({0, 0, 640, 480});
    if (c.fadesIn) {
        CG::LoadBuffer.SetSize(640, 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) CG::LoadBuffer.SetPixel(x, y, Pattern(x, y));
    } else {
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) CG::BackBuffer.SetPixel(x, y, Pattern(x, y));
    }
    Surface expected;
    expected.SetSize(640, 480);
    if (c.fadesIn) expected.Draw(0, 0, CG::LoadBuffer);  // fading out: black

    // Two steps in, the inner story loads a sprite narrower than the
    // window, paints its own scene and fails on its way out.
    testutil::FrameProbe probe(sys);
    probe.At(sys.Ticks() + 75, [] {
        CG::LoadBuffer = Surface();
        CG::LoadBuffer.SetSize(300, 480);
        CG::BackBuffer.brush.SetColor(platform::clWhite);
        CG::BackBuffer.FillRect({0, 0, 640, 480});
        throw platform::Error("inner story failed");
    });

    EXPECT_TRUE(c.fade(window));
    ASSERT_EQ(sys.Boxes().size(), 1u);
    EXPECT_EQ(sys.Boxes()[0].text, "inner story failed");
    EXPECT_TRUE(testutil::SameSurface(CG::BackBuffer, expected));
    EXPECT_TRUE(testutil::SameSurface(window, expected));
}

const NestingCase kNesting[] = {
    {"FadeInBlack", CG::FadeInBlack, true},
    {"FadeInWhite", CG::FadeInWhite, true},
    {"FadeOutBlack", CG::FadeOutBlack, false},
};

INSTANTIATE_TEST_SUITE_P(Table, FadeUnderANestedStory, ::testing::ValuesIn(kNesting),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
