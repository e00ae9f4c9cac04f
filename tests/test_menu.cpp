// The menu window on the headless backend: how its bar and drop-downs
// answer the pointer and the keys, the state its items start in, and its
// handlers, the story's start among them, also from inside a story.
#include <algorithm>

#include "menu/menu_draw.h"
#include "menu/music.h"
#include "menu/sysmenu_state.h"
#include "story_fixture.h"
#include "transition_probe.h"

namespace {

using platform::Key;
using testutil::Click;
using testutil::KeyPress;
using testutil::Move;
using testutil::Release;

class MenuTest : public testutil::StoryRun {
protected:
    // Sends events as the window system would and lets the program handle them.
    void Send(const platform::Event& e) {
        sys.Push(e);
        Common::PumpMessages();
    }
    platform::WindowId Bar() const { return MenuForm->Handle(); }
    platform::WindowId Drop() const { return MenuForm->DropDownHandle(); }
    int BarHeight() { return MenuForm->Canvas().Height(); }
    // The middle of menu m's caption, and of item i of the open drop-down.
    int CaptionX(int m) {
        const auto r = MenuForm->MainMenu1.CaptionRect(m, BarHeight());
        return (r.Left + r.Right) / 2;
    }
    std::pair<int, int> ItemXY(int i) {
        const auto r = MenuForm->MainMenu1.ItemRect(MenuForm->MainMenu1.Open(), i);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // Opens menu m with a click on its caption, then releases on item i.
    // ゲーム: はじめから, つづきから, ロード, セーブ, 終了.
    static constexpr int kQuitItem = 4;
    void Choose(int m, int i) {
        Send(Move(Form1->Handle(), 100, 3));
        Send(Click(Bar(), CaptionX(m), 5));
        const auto [x, y] = ItemXY(i);
        Send(Move(Drop(), x, y));
        Send(Release(Drop(), x, y));
    }
    bool Visible(platform::WindowId w) { return sys.WindowVisible(w); }
};

TEST_F(MenuTest, BehavesAsADesktopMenu) {
    TMainMenu& menu = MenuForm->MainMenu1;
    // The top band of the game window brings the bar over its top edge.
    Send(Move(Form1->Handle(), 300, 15));
    ASSERT_TRUE(Visible(Bar()));
    int fx, fy, bx, by;
    sys.WindowPosition(Form1->Handle(), fx, fy);
    sys.WindowPosition(Bar(), bx, by);
    EXPECT_EQ(std::make_pair(bx, by), std::make_pair(fx, fy));
    EXPECT_EQ(MenuForm->Canvas().Width(), 640);
    EXPECT_EQ(BarHeight(), sys.MenuBarHeight());

    // Hover highlights; a click opens, under its caption.
    Send(Move(Bar(), CaptionX(0), 5));
    EXPECT_EQ(menu.Hot(), 0);
    EXPECT_EQ(menu.Open(), -1);
    Send(Click(Bar(), CaptionX(0), 5));
    EXPECT_EQ(menu.Open(), 0);
    ASSERT_TRUE(Visible(Drop()));
    int dx, dy;
    sys.WindowPosition(Drop(), dx, dy);
    EXPECT_EQ(dx, bx + menu.CaptionRect(0, BarHeight()).Left);
    EXPECT_EQ(dy, by + BarHeight());
    EXPECT_EQ(sys.Canvas(Drop()).Height(), menu.DropHeight(0));

    // Sliding along the bar switches menus; the keys move and switch.
    Send(Move(Bar(), CaptionX(1), 5));
    EXPECT_EQ(menu.Open(), 1);
    Send(KeyPress(Bar(), Key::Down));
    Send(KeyPress(Form1->Handle(), Key::Down));  // keys go to the open menu, whoever has the focus
    EXPECT_EQ(menu.Current(), 1);
    Send(KeyPress(Bar(), Key::Left));
    EXPECT_EQ(menu.Open(), 0);
    EXPECT_EQ(menu.Current(), 0);
    Send(KeyPress(Bar(), Key::Up));
    EXPECT_EQ(menu.Current(), 4) << "round to 終了, the last";
    Send(KeyPress(Bar(), Key::Escape));
    EXPECT_EQ(menu.Open(), -1);
    EXPECT_FALSE(Visible(Drop()));
    EXPECT_EQ(platform::App::Capture(), nullptr);

    // A press on the game window while a menu is open only closes it.
    Send(Click(Bar(), CaptionX(0), 5));
    const bool shown = Main::MessageVisible;
    Send(Click(Form1->Handle(), 300, 300, platform::MouseButton::Right));
    EXPECT_EQ(menu.Open(), -1);
    EXPECT_EQ(Main::MessageVisible, shown) << "the press did not reach the game window";
    EXPECT_TRUE(Visible(Bar()));

    // A greyed item cannot be chosen: the menu stays open and nothing runs.
    Send(Click(Bar(), CaptionX(0), 5));
    auto [lx, ly] = ItemXY(1);  // つづきから: nothing is kept
    Send(Release(Drop(), lx, ly));
    EXPECT_EQ(menu.Open(), 0);
    Send(KeyPress(Bar(), Key::Down));
    Send(KeyPress(Bar(), Key::Down));
    Send(KeyPress(Bar(), Key::Return));  // on つづきから: nothing
    EXPECT_EQ(menu.Open(), 0);
    EXPECT_TRUE(sys.Boxes().empty());

    // Moving below the band hides the bar, but not while a menu is open.
    Send(Move(Form1->Handle(), 300, 200));
    EXPECT_TRUE(Visible(Bar()));
    Send(KeyPress(Bar(), Key::Escape));
    Send(Move(Form1->Handle(), 300, 16));
    EXPECT_FALSE(Visible(Bar()));
}

// The pointer that crosses from the bar into an open drop-down. The window
// system may report such a motion to the window the pointer has just left,
// in that window's coordinates (X reports a crossing to the window left,
// with the pointer's new place relative to it), as well as to the one it
// entered; either way the drop-down must stay the one that was opened.
class MenuPointerPath : public MenuTest {
protected:
    // Every item records its choice instead of running its handler, with
    // whether the bar was still shown when it ran.
    void RecordChoices() {
        for (TMenu& menu : MenuForm->MainMenu1.Menus)
            for (TMenuItem* item : menu.Items)
                item->OnClick = [this, item] { chosen.push_back({item, Visible(Bar())}); };
    }
    // The pointer at screen (sx, sy), reported to the bar and to the
    // drop-down, each in its own coordinates.
    void PointerAt(int sx, int sy) {
        for (platform::WindowId w : {Bar(), Drop()}) {
            int left, top;
            sys.WindowPosition(w, left, top);
            Send(Move(w, sx - left, sy - top));
        }
    }
    struct Choice {
        TMenuItem* item;
        bool barShown;
    };
    std::vector<Choice> chosen;
};

TEST_F(MenuPointerPath, DownFromACaptionOverEveryItemNeverSwitchesMenus) {
    RecordChoices();
    TMainMenu& menu = MenuForm->MainMenu1;
    Send(Move(Form1->Handle(), 300, 3));
    int bx, by;
    sys.WindowPosition(Bar(), bx, by);
    for (int m = 0; m < int(menu.Menus.size()); ++m) {
        for (int i = 0; i < int(menu.Menus[size_t(m)].Items.size()); ++i) {
            for (int x = 0; x < menu.DropWidth(m); x += 10) {
                SCOPED_TRACE(testing::Message() << "menu " << m << ", item " << i << ", x " << x);
                chosen.clear();
                Send(Click(Bar(), CaptionX(m), 5));
                ASSERT_EQ(menu.Open(), m);
                int dx, dy;
                sys.WindowPosition(Drop(), dx, dy);
                const platform::Rect item = menu.ItemRect(m, i);
                const int itemY = dy + (item.Top + item.Bottom) / 2;
                // The pointer jumps from the caption to the drop-down's top
                // row at x, then goes down in 4-pixel steps onto the item.
                for (int sy = dy; sy <= itemY; sy += 4) {
                    PointerAt(dx + x, sy);
                    ASSERT_EQ(menu.Open(), m) << "at screen y " << sy;
                }
                PointerAt(dx + x, itemY);
                const bool onItem = x >= item.Left && x < item.Right;
                EXPECT_EQ(menu.Current(), onItem ? i : -1);
                Send(Release(Drop(), x, itemY - dy));
                const bool enabled = menu.Menus[size_t(m)].Items[size_t(i)]->Enabled;
                if (onItem && enabled) {
                    ASSERT_EQ(chosen.size(), 1u);
                    EXPECT_EQ(chosen[0].item, menu.Menus[size_t(m)].Items[size_t(i)]);
                    EXPECT_EQ(menu.Open(), -1);
                } else {
                    EXPECT_TRUE(chosen.empty());
                    Send(KeyPress(Bar(), Key::Escape));
                }
                ASSERT_EQ(menu.Open(), -1);
            }
        }
    }
    // Sliding along the bar itself still switches the open menu.
    Send(Click(Bar(), CaptionX(0), 5));
    PointerAt(bx + CaptionX(1), by + 5);
    EXPECT_EQ(menu.Open(), 1);
    PointerAt(bx + CaptionX(0), by + 5);
    EXPECT_EQ(menu.Open(), 0);
}

// The bar reports the pointer one row below itself (X gives a motion to
// the window just left): with ゲーム open, that row is the drop-down's top
// under 設定's caption, and 設定 must not open; the bar's own last row
// there does open it.
TEST_F(MenuPointerPath, TheRowBelowTheBarIsNotTheBar) {
    TMainMenu& menu = MenuForm->MainMenu1;
    Send(Move(Form1->Handle(), 300, 3));
    Send(Click(Bar(), CaptionX(0), 5));
    ASSERT_EQ(menu.Open(), 0);
    int bx, by, dx, dy;
    sys.WindowPosition(Bar(), bx, by);
    sys.WindowPosition(Drop(), dx, dy);
    ASSERT_EQ(dy, by + BarHeight());
    ASSERT_LT(bx + CaptionX(1), dx + menu.DropWidth(0)) << "ゲーム's drop-down no longer hangs under 設定";
    Send(Move(Bar(), CaptionX(1), BarHeight()));
    EXPECT_EQ(menu.Open(), 0) << "the row below the bar opened 設定";
    Send(Move(Bar(), CaptionX(1), BarHeight() - 1));
    EXPECT_EQ(menu.Open(), 1);
}

TEST_F(MenuPointerPath, ReleasesChooseOnlyWithTheLeftButtonWhereverTheyAreReported) {
    RecordChoices();
    TMainMenu& menu = MenuForm->MainMenu1;
    Send(Move(Form1->Handle(), 300, 3));
    Send(Click(Bar(), CaptionX(0), 5));
    auto [x, y] = ItemXY(0);
    Send(Move(Drop(), x, y));
    for (auto b : {platform::MouseButton::Right, platform::MouseButton::Middle}) {
        Send(Release(Drop(), x, y, b));
        EXPECT_TRUE(chosen.empty());
        EXPECT_EQ(menu.Open(), 0);
    }
    // A release over the item that the game window reports, in its own
    // coordinates, chooses it as one on the drop-down does.
    int dx, dy, fx, fy;
    sys.WindowPosition(Drop(), dx, dy);
    sys.WindowPosition(Form1->Handle(), fx, fy);
    Send(Release(Form1->Handle(), dx + x - fx, dy + y - fy));
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].item, &MenuForm->GameStart);
}

TEST_F(MenuPointerPath, AChoiceFromAMenuTheKeyboardOpenedPutsTheBarAwayFirst) {
    RecordChoices();
    Send(KeyPress(Form1->Handle(), Key::Escape));
    ASSERT_TRUE(Visible(Bar()));
    Send(KeyPress(Bar(), Key::Return));  // はじめから, lit from the keyboard
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].item, &MenuForm->GameStart);
    EXPECT_FALSE(chosen[0].barShown) << "the bar still covered the text's first line";
    EXPECT_FALSE(Visible(Bar()));

    // Chosen with the pointer from a menu the keyboard opened: the same.
    chosen.clear();
    Send(KeyPress(Form1->Handle(), Key::Escape));
    auto [x, y] = ItemXY(kQuitItem);
    Send(Move(Drop(), x, y));
    Send(Release(Drop(), x, y));
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_FALSE(chosen[0].barShown);

    // The bar the pointer brought stays while the pointer is there.
    chosen.clear();
    Choose(0, 0);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_TRUE(chosen[0].barShown);
}

TEST_F(MenuTest, TheQuitItemAsksAndOnlyOKQuits) {
    sys.AnswerConfirm(false);
    Choose(0, kQuitItem);
    ASSERT_EQ(sys.Boxes().size(), 1u);
    EXPECT_TRUE(sys.Boxes()[0].confirm);
    EXPECT_EQ(sys.Boxes()[0].text, "終了してよいですか？");
    EXPECT_EQ(sys.Boxes()[0].caption, "カナリエ");
    EXPECT_FALSE(MenuForm->MenuOpen()) << "closed before the handler ran";
    EXPECT_FALSE(Common::QuitRequested());
    sys.AnswerConfirm(true);
    Choose(0, kQuitItem);
    EXPECT_TRUE(Common::QuitRequested());
}

TEST_F(MenuTest, AWindowManagersCloseOfTheGameWindowAsksAsTheQuitItemDoes) {
    sys.AnswerConfirm(true);
    platform::Event close;
    close.kind = platform::Event::Kind::Close;
    close.window = Form1->Handle();
    Send(close);
    ASSERT_EQ(sys.Boxes().size(), 1u);
    EXPECT_EQ(sys.Boxes()[0].text, "終了してよいですか？");
    EXPECT_TRUE(Common::QuitRequested());
}

TEST_F(MenuTest, StartingFromTheMenuPlaysTheStoryAndTheMenuWorksInsideIt) {
    // Inside the story's first click wait the reader opens "設定" and
    // closes it again; the story goes on to its end.
    bool opened = false;
    atClickWait = [&] {
        if (opened) return false;
        opened = true;
        sys.Push(Move(Form1->Handle(), 300, 3));
        sys.Push(Click(Bar(), CaptionX(1), 5));
        sys.Push(KeyPress(Bar(), Key::Escape));
        sys.ScheduleIn(10, Click(Form1->Handle(), 320, 240));
        return true;
    };
    Choose(0, 0);
    EXPECT_TRUE(opened);
    EXPECT_EQ(Steps("PrintLine").size(), 265u);
    EXPECT_FALSE(Main::MessageVisible);
    EXPECT_TRUE(Common::AbortRequested);
}

// --- the items as the menu is made --------------------------------------

struct CreationCase {
    const char* name;
    bool music;                               // the title piece opens
    std::vector<platform::DisplayMode> modes; // what the display lists (current: 1024 x 768 x 32)
    bool bgmChecked, bgmEnabled, fullScreenEnabled;
};
void PrintTo(const CreationCase& c, std::ostream* os) { *os << c.name; }

const CreationCase kCreation[] = {
    {"Everything", true, {{1024, 768, 32, 60}, {640, 480, 32, 60}}, false, true, true},
    {"NoMusic", false, {{1024, 768, 32, 60}, {640, 480, 32, 60}}, true, false, true},
    {"No640x480", true, {{1024, 768, 32, 60}, {800, 600, 32, 60}}, false, true, false},
    {"No640x480AtThisDepth", true, {{1024, 768, 32, 60}, {640, 480, 16, 60}}, false, true, false},
};

class MenuCreation : public testutil::Started, public ::testing::WithParamInterface<CreationCase> {
protected:
    void SetUpDisplay() override {
        sys.SetDisplay({1024, 768, 32, 60}, GetParam().modes);
        if (!GetParam().music) sys.MidiFake().FailOpens(platform::midierr::kNoAudioDevice);
    }
};

TEST_P(MenuCreation, ItemsStartAsDeclared) {
    const CreationCase& c = GetParam();
    EXPECT_TRUE(MenuForm->GameStart.Enabled);
    EXPECT_FALSE(MenuForm->ContinueGame.Enabled) << "nothing kept";
    EXPECT_TRUE(MenuForm->LoadGame.Enabled);
    EXPECT_FALSE(MenuForm->SaveGame.Enabled) << "no click wait at the title";
    EXPECT_TRUE(MenuForm->GameEnd.Enabled);
    EXPECT_FALSE(MenuForm->TextFast.Enabled);
    EXPECT_FALSE(MenuForm->TextFast.IsChecked());
    EXPECT_EQ(MenuForm->BGMOFF.IsChecked(), c.bgmChecked);
    EXPECT_EQ(MenuForm->BGMOFF.Enabled, c.bgmEnabled);
    EXPECT_EQ(MenuForm->FullScreen.Enabled, c.fullScreenEnabled);
    EXPECT_FALSE(MenuForm->FullScreen.IsChecked());
    EXPECT_EQ(MenuForm->MainMenu1.Menus.size(), 2u);
    EXPECT_EQ(MenuForm->MainMenu1.Menus[0].Caption, "ゲーム");
    EXPECT_EQ(MenuForm->MainMenu1.Menus[1].Caption, "設定");
}

INSTANTIATE_TEST_SUITE_P(Table, MenuCreation, ::testing::ValuesIn(kCreation),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the settings' handlers ---------------------------------------------

TEST_F(MenuTest, FastTextAndMusicOffFlipTheirMarks) {
    MenuForm->TextFastClick();
    EXPECT_TRUE(SysMenu::TextFastChecked);
    EXPECT_TRUE(Text::FastText);
    MenuForm->TextFastClick();
    EXPECT_FALSE(SysMenu::TextFastChecked);
    EXPECT_FALSE(Text::FastText);

    // The title piece plays: off stops it at its start, on plays it again.
    const size_t before = sys.MidiFake().Requests().size();
    Choose(1, 1);
    EXPECT_TRUE(SysMenu::BGMOFFChecked);
    std::vector<std::string> ops;
    for (size_t i = before; i < sys.MidiFake().Requests().size(); ++i) ops.push_back(sys.MidiFake().Requests()[i].op);
    EXPECT_EQ(ops, (std::vector<std::string>{"stop", "seek"}));
    Choose(1, 1);
    EXPECT_FALSE(SysMenu::BGMOFFChecked);
    EXPECT_EQ(sys.MidiFake().Requests().back().op, "play");
}

TEST_F(MenuTest, MusicOffWithNoPieceOpenFlipsTheMarkThenReportsThePlayersError) {
    testutil::TempDir empty;
    Common::AppDir = empty.Path();
    Main::ChangeMusic("general.bgm");  // missing: said, and the player stays closed
    Choose(1, 1);
    EXPECT_TRUE(SysMenu::BGMOFFChecked);
    ASSERT_EQ(sys.Boxes().size(), 2u);
    EXPECT_EQ(sys.Boxes()[1].kind, platform::MessageKind::Error);
}

// --- stories inside stories -------------------------------------------------

class NestedStarts : public MenuTest, public ::testing::WithParamInterface<int> {};

TEST_P(NestedStarts, TheInnermostPlaysWholeAndEveryOuterOneStopsAtItsWait) {
    const int depth = GetParam();
    testutil::FrameProbe probe(sys);
    int started = 1;
    atClickWait = [&] {
        if (started >= depth) return false;
        ++started;
        probe.At(sys.Ticks(), [this] { Choose(0, 0); });
        return true;
    };
    Choose(0, 0);
    EXPECT_EQ(started, depth);
    const auto stopped = std::count_if(trace.begin(), trace.end(), [](const auto& e) { return !e.result; });
    EXPECT_EQ(stopped, depth - 1) << "each outer run stopped once, at its pending wait";
    EXPECT_EQ(Steps("ClearTextLayers").size(), 1u) << "only the innermost reached its end";
    EXPECT_TRUE(testutil::SameSurface(CG::BackBuffer, Picture("EVENT\\start.eve")));
    EXPECT_FALSE(Main::MessageVisible);
    EXPECT_TRUE(Common::AbortRequested);
    EXPECT_FALSE(MenuForm->MenuOpen());
}

INSTANTIATE_TEST_SUITE_P(Depth, NestedStarts, ::testing::Values(2, 10));

TEST_F(MenuTest, QuitDuringAStoryEndsItAtItsWait) {
    testutil::FrameProbe probe(sys);
    bool asked = false;
    atClickWait = [&] {
        if (asked) return false;
        asked = true;
        sys.AnswerConfirm(true);
        probe.At(sys.Ticks(), [this] { Choose(0, kQuitItem); });
        return true;
    };
    Choose(0, 0);
    EXPECT_TRUE(Common::QuitRequested());
    EXPECT_FALSE(trace.back().result);
    EXPECT_EQ(trace.back().scene, 1);
    EXPECT_TRUE(Main::MessageVisible) << "no way back to the title on a quit";
}

TEST_F(MenuTest, QuitAnsweredCancelInAStoryLetsItGoOn) {
    testutil::FrameProbe probe(sys);
    bool asked = false;
    atClickWait = [&] {
        if (asked) return false;
        asked = true;
        sys.AnswerConfirm(false);
        probe.At(sys.Ticks(), [this] { Choose(0, kQuitItem); });
        sys.ScheduleIn(5, Click(Form1->Handle(), 320, 240));
        return true;
    };
    Choose(0, 0);
    EXPECT_FALSE(Common::QuitRequested());
    EXPECT_EQ(Steps("PrintLine").size(), 265u);
}

}  // namespace
