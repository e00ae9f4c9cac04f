// The display modes found at start-up and full screen on and off: the
// scan's matching rules, the window's place, a refused switch, and the
// display given back however the program ends.
#include "cg/cg.h"
#include "harness.h"
#include "menu/menuform.h"
#include "menu/sysmenu_state.h"
#include "shell/form1.h"

namespace {

using platform::DisplayMode;

struct ScanCase {
    const char* name;
    DisplayMode current;
    std::vector<DisplayMode> modes;
    DisplayMode saved, fullScreen;  // all zero when not found
    bool noFullScreen;
};
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

const ScanCase kScans[] = {
    {"BothFound", {1024, 768, 32, 60}, {{800, 600, 32, 60}, {640, 480, 32, 60}, {1024, 768, 32, 60}},
     {1024, 768, 32, 60}, {640, 480, 32, 60}, false},
    {"TheLastOfEqualShapesWins", {1024, 768, 32, 60},
     {{640, 480, 32, 60}, {1024, 768, 32, 60}, {640, 480, 32, 75}, {1024, 768, 32, 85}},
     {1024, 768, 32, 85}, {640, 480, 32, 75}, false},
    {"OnlyAtTheStartUpDepth", {1024, 768, 16, 60}, {{640, 480, 32, 60}, {1024, 768, 16, 60}},
     {1024, 768, 16, 60}, {}, true},
    {"OneModeFillsBoth", {640, 480, 32, 60}, {{640, 480, 32, 60}}, {640, 480, 32, 60}, {640, 480, 32, 60}, false},
    {"StartUpModeNotListed", {1280, 1024, 32, 60}, {{640, 480, 32, 60}}, {}, {640, 480, 32, 60}, false},
};

class Scan : public testutil::Started, public ::testing::WithParamInterface<ScanCase> {
protected:
    void SetUpDisplay() override { sys.SetDisplay(GetParam().current, GetParam().modes); }
};

TEST_P(Scan, FindsTheModes) {
    const ScanCase& c = GetParam();
    EXPECT_EQ(SysMenu::SavedDisplayMode, c.saved);
    EXPECT_EQ(SysMenu::FullScreenMode, c.fullScreen);
    EXPECT_EQ(SysMenu::NoFullScreenMode, c.noFullScreen);
}

INSTANTIATE_TEST_SUITE_P(Table, Scan, ::testing::ValuesIn(kScans),
                         [](const auto& info) { return std::string(info.param.name); });

const DisplayMode kDesk{1024, 768, 32, 60}, kSmall{640, 480, 32, 60}, kBig{1280, 1024, 32, 60};

class FullScreen : public testutil::Started {
protected:
    void SetUpDisplay() override { sys.SetDisplay(kDesk, {kDesk, kSmall}); }
    std::pair<int, int> Place() {
        int l, t;
        sys.WindowPosition(Form1->Handle(), l, t);
        return {l, t};
    }
};

TEST_F(FullScreen, OnAndOffPutsTheWindowBackWhereItWas) {
    const auto centred = Place();
    EXPECT_EQ(centred, std::make_pair(192, 144));
    MenuForm->FullScreenClick();
    EXPECT_TRUE(SysMenu::FullScreenChecked);
    EXPECT_EQ(sys.CurrentDisplay(), kSmall);
    EXPECT_EQ(Place(), centred) << "switching on does not move the window";
    sys.MoveWindow(Form1->Handle(), 0, 0);  // as a window system may, for a smaller screen
    MenuForm->FullScreenClick();
    EXPECT_FALSE(SysMenu::FullScreenChecked);
    EXPECT_EQ(sys.CurrentDisplay(), kDesk);
    EXPECT_EQ(Place(), centred);
    EXPECT_EQ(Form1->Canvas().Width(), 640);
    EXPECT_EQ(Form1->Canvas().Height(), 480);
    EXPECT_EQ(sys.ModeSwitches(), (std::vector<DisplayMode>{kSmall, kDesk}));
    EXPECT_TRUE(sys.Boxes().empty());
}

TEST_F(FullScreen, ARefusedSwitchSaysSoAndGivesTheStartUpModeBack) {
    sys.SetModeSwitchResult(false);
    MenuForm->FullScreenClick();
    ASSERT_EQ(sys.Boxes().size(), 1u);
    EXPECT_EQ(sys.Boxes()[0].text, "変更に失敗しました");
    EXPECT_FALSE(SysMenu::FullScreenChecked);
    EXPECT_EQ(sys.ModeSwitches(), (std::vector<DisplayMode>{kSmall, kDesk}));
    EXPECT_EQ(sys.FullScreenLeaves(), 1) << "the start-up mode was refused too: full screen is left all the same";
    EXPECT_EQ(sys.CurrentDisplay(), kDesk);
}

// Where the start-up mode cannot be set again (it is not on offer, or the
// switch back fails), the game leaves full screen all the same: the display
// gets its mode back, and the window goes back where it stood, on it.
struct GiveBackCase {
    const char* name;
    DisplayMode desk;
    std::vector<DisplayMode> modes;
    bool refuseOnceOn;  // every switch fails once full screen is on
    bool byTheMenu;     // フルスクリーン once more; else the program's end
    int leaves;         // LeaveFullScreen calls
};
void PrintTo(const GiveBackCase& c, std::ostream* os) { *os << c.name; }

const GiveBackCase kGiveBacks[] = {
    {"SetAgainByTheMenu", kDesk, {kDesk, kSmall}, false, true, 0},
    {"SetAgainAtTheEnd", kDesk, {kDesk, kSmall}, false, false, 0},
    {"RefusedByTheMenu", kDesk, {kDesk, kSmall}, true, true, 1},
    {"RefusedAtTheEnd", kDesk, {kDesk, kSmall}, true, false, 1},
    {"NotOnOfferByTheMenu", kBig, {kSmall}, false, true, 1},
    {"NotOnOfferAtTheEnd", kBig, {kSmall}, false, false, 1},
};

class GiveBack : public testutil::Started, public ::testing::WithParamInterface<GiveBackCase> {
protected:
    void SetUpDisplay() override { sys.SetDisplay(GetParam().desk, GetParam().modes); }
};

TEST_P(GiveBack, LeavesFullScreenWhereTheStartUpModeCannotBeSet) {
    const GiveBackCase& c = GetParam();
    int left, top;
    sys.WindowPosition(Form1->Handle(), left, top);
    MenuForm->FullScreenClick();
    ASSERT_EQ(sys.CurrentDisplay(), kSmall);
    if (c.refuseOnceOn) sys.SetModeSwitchResult(false);
    if (c.byTheMenu) {
        MenuForm->FullScreenClick();
        int l, t;
        sys.WindowPosition(Form1->Handle(), l, t);
        EXPECT_EQ(std::make_pair(l, t), std::make_pair(left, top));
    } else {
        SysMenu::ShutDown();
    }
    EXPECT_FALSE(SysMenu::FullScreenChecked);
    EXPECT_EQ(sys.CurrentDisplay(), c.desk);
    EXPECT_EQ(sys.FullScreenLeaves(), c.leaves);
    EXPECT_TRUE(sys.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, GiveBack, ::testing::ValuesIn(kGiveBacks),
                         [](const auto& info) { return std::string(info.param.name); });

// However the program ends while full screen is on (the menu's quit, the
// backdrop closed, a SIGTERM turned into the quit request), the display
// is given back once.
TEST_F(FullScreen, EveryWayOfEndingGivesTheDisplayBack) {
    for (bool throughTheMenu : {true, false}) {
        MenuForm->FullScreenClick();
        ASSERT_EQ(sys.CurrentDisplay(), kSmall);
        const size_t before = sys.ModeSwitches().size();
        if (throughTheMenu) {
            sys.AnswerConfirm(true);
            MenuForm->GameEndClick();
        }
        SysMenu::ShutDown();  // as at the end of every run
        EXPECT_EQ(sys.CurrentDisplay(), kDesk) << throughTheMenu;
        EXPECT_EQ(sys.ModeSwitches().size(), before + 1) << "given back once";
        SysMenu::StartUp();
    }
}

TEST_F(FullScreen, QuitWithFullScreenOffLeavesTheDisplayAlone) {
    sys.AnswerConfirm(true);
    MenuForm->GameEndClick();
    SysMenu::ShutDown();
    EXPECT_TRUE(sys.ModeSwitches().empty());
}

}  // namespace
