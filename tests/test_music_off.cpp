// "BGM OFF" acts on what the player is doing, not on its check mark: a
// playing piece is stopped and put back to its start, anything else is
// played. In use the two agree; here they are made to disagree.
#include <string>
#include <vector>

#include "harness.h"
#include "menu/menuform.h"
#include "menu/music.h"
#include "menu/sysmenu_state.h"
#include "shell/form1.h"

namespace {

using platform::MidiMode;

struct MusicOffCase {
    const char* name;
    bool checked;  // the mark before the click
    bool playing;  // the title piece before the click
    std::vector<std::string> sent;
    MidiMode after;
};

void PrintTo(const MusicOffCase& c, std::ostream* os) { *os << c.name; }

const MusicOffCase kCases[] = {
    {"PlayingAndUncheckedStops", false, true, {"stop", "seek"}, MidiMode::Stopped},
    {"StoppedAndCheckedPlays", true, false, {"play"}, MidiMode::Playing},
    {"StoppedAndUncheckedPlays", false, false, {"play"}, MidiMode::Playing},
    {"PlayingAndCheckedStops", true, true, {"stop", "seek"}, MidiMode::Stopped},
};

class MusicOff : public testutil::Started, public ::testing::WithParamInterface<MusicOffCase> {};

TEST_P(MusicOff, FollowsThePlayerNotTheMark) {
    const MusicOffCase& c = GetParam();
    ASSERT_TRUE(Main::MusicAvailable);
    ASSERT_EQ(Main::Player.Mode(), MidiMode::Playing);
    if (!c.playing) Main::Player.Stop();
    SysMenu::BGMOFFChecked = c.checked;
    const auto& requests = sys.MidiFake().Requests();
    const size_t before = requests.size();

    MenuForm->BGMOFFClick();

    EXPECT_EQ(SysMenu::BGMOFFChecked, !c.checked);
    std::vector<std::string> sent;
    for (size_t i = before; i < requests.size(); ++i) sent.push_back(requests[i].op);
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(Main::Player.Mode(), c.after);
    EXPECT_TRUE(sys.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, MusicOff, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
