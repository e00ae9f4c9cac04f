// What the display's guard takes for the program's switch when the program
// has died: the screen's configuration then against the one noted before
// the switch. A program killed inside its switch leaves a CRTC off, or the
// root resized too; a display someone else has switched since is left be.
#include <gtest/gtest.h>

#include "guard/screen_config.h"

namespace {

using Guard::Crtc;
using Guard::ScreenConfig;

constexpr RRCrtc kLaptop = 63, kSpare = 64;
constexpr RRMode kDesktopMode = 0x41, kGameMode = 0x45, kOtherMode = 0x47;

Crtc On(RRCrtc id, RRMode mode, unsigned w, unsigned h) { return {id, mode, 0, 0, w, h, RR_Rotate_0, {id + 10}}; }
Crtc Off(RRCrtc id) { return {id, None, 0, 0, 0, 0, RR_Rotate_0, {}}; }

// 1024 x 768 on one CRTC, the other off; the program switches to 640 x 480.
const ScreenConfig kSaved{1024, 768, 270, 203, {On(kLaptop, kDesktopMode, 1024, 768), Off(kSpare)}};

struct SwitchCase {
    const char* name;
    ScreenConfig now;
    bool switched;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

const SwitchCase kSwitches[] = {
    {"AsNoted", kSaved, false},
    {"Switched", {640, 480, 270, 203, {On(kLaptop, kGameMode, 640, 480), Off(kSpare)}}, true},
    // SDL's steps, under its server grab, which ends with its connection.
    {"CrtcTurnedOff", {1024, 768, 270, 203, {Off(kLaptop), Off(kSpare)}}, true},
    {"CrtcOffRootResized", {640, 480, 270, 203, {Off(kLaptop), Off(kSpare)}}, true},
    // Someone else's doing.
    {"SwitchedToAnotherSize", {800, 600, 270, 203, {On(kLaptop, kOtherMode, 800, 600), Off(kSpare)}}, false},
    {"CrtcAtAnotherSize", {1024, 768, 270, 203, {On(kLaptop, kOtherMode, 800, 600), Off(kSpare)}}, false},
    {"RootAtAnotherSize", {1280, 768, 270, 203, {Off(kLaptop), Off(kSpare)}}, false},
    {"AMonitorTurnedOnBeside",
     {640, 480, 270, 203, {On(kLaptop, kGameMode, 640, 480), On(kSpare, kOtherMode, 1280, 1024)}}, false},
    {"ACrtcGone", {640, 480, 270, 203, {On(kLaptop, kGameMode, 640, 480)}}, false},
};

class GuardSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(GuardSwitch, TakesForTheProgramsOnlyWhatItsSwitchMakes) {
    const SwitchCase& c = GetParam();
    EXPECT_EQ(Guard::SwitchedTowards(kSaved, c.now, 640, 480), c.switched);
}

INSTANTIATE_TEST_SUITE_P(Table, GuardSwitch, ::testing::ValuesIn(kSwitches),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
