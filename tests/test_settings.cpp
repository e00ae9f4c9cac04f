// The reader's choices remembered from one run to the next: the file's
// lines both ways, what a damaged file costs (nothing but its lines), and
// each choice written by its handler and back at the next start.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "menu/music.h"
#include "menu/sysmenu_state.h"
#include "platform/user_files.h"
#include "settings/settings.h"
#include "shell/program.h"
#include "shell/reading.h"
#include "story_fixture.h"

namespace {

std::vector<std::string> g_complaints;
void Complain(const std::string& why) { g_complaints.push_back(why); }

TEST(SettingsFile, EveryChoiceComesBackAsWritten) {
    for (int bits = 0; bits < 8; ++bits) {
        const Settings::Choices c{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        g_complaints.clear();
        const Settings::Choices back = Settings::Parse(Settings::Format(c), &Complain);
        EXPECT_EQ(back.BgmOff, c.BgmOff);
        EXPECT_EQ(back.FullScreen, c.FullScreen);
        EXPECT_EQ(back.Auto, c.Auto);
        EXPECT_TRUE(g_complaints.empty());
    }
}

struct DamagedCase {
    const char* text;
    bool bgmOff, fullScreen, autoOn;
    size_t complaints;
};

class SettingsDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(SettingsDamaged, EachLineThatCannotBeReadIsPassedOverAlone) {
    const DamagedCase& c = GetParam();
    g_complaints.clear();
    const Settings::Choices got = Settings::Parse(c.text, &Complain);
    EXPECT_EQ(got.BgmOff, c.bgmOff);
    EXPECT_EQ(got.FullScreen, c.fullScreen);
    EXPECT_EQ(got.Auto, c.autoOn);
    EXPECT_EQ(g_complaints.size(), c.complaints);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsDamaged,
    ::testing::Values(DamagedCase{"", false, false, false, 0},
                      DamagedCase{"bgm_off=1\r\nauto=1\r\n", true, false, true, 0},
                      DamagedCase{"# a note\n\nfullscreen=1", false, true, false, 0},
                      DamagedCase{"bgm_off=2\nauto=1\n", false, false, true, 1},
                      DamagedCase{"volume=3\nfullscreen=1\n", false, true, false, 1},
                      DamagedCase{"fullscreen\nbgm_off = 1\nauto=yes\n", false, false, false, 3},
                      DamagedCase{"\x89PNG\r\n\x1a\n\0\0\0", false, false, false, 2}));

// The program started with a settings file, and started again.
class Remembered : public testutil::Started {
protected:
    void SetUpDisplay() override { sys.SetDisplay({1024, 768, 32, 60}, {{1024, 768, 32, 60}, {640, 480, 32, 60}}); }
    std::string File() { return platform::UserFolderPath(platform::UserFolder::Config) + "settings"; }
    std::string Text() {
        std::string text;
        return platform::ReadSmallFile(File(), text) == 0 ? text : "(none)";
    }
    void Restart() {
        Program::ShutDownModules();
        Program::DestroyForms();
        Program::StartModules();
        Program::CreateForms();
        Program::RestoreChoices();
    }
};

TEST_F(Remembered, NothingIsWrittenUntilTheReaderChooses) {
    Restart();
    EXPECT_EQ(Text(), "(none)");
    EXPECT_FALSE(SysMenu::BGMOFFChecked);
    EXPECT_FALSE(Reading::AutoOn);
    EXPECT_TRUE(sys.ModeSwitches().empty());
}

TEST_F(Remembered, EachChoiceIsBackAtTheNextStart) {
    MenuForm->BGMOFFClick();
    sys.Push(testutil::KeyPress(Form1->Handle(), platform::Key::A));
    Common::PumpMessages();
    MenuForm->FullScreenClick();
    EXPECT_EQ(Text(), "bgm_off=1\nfullscreen=1\nauto=1\n");
    Restart();
    EXPECT_TRUE(SysMenu::BGMOFFChecked);
    EXPECT_TRUE(Reading::AutoOn);
    EXPECT_TRUE(SysMenu::FullScreenChecked) << "full screen once the title is shown";
    ASSERT_FALSE(sys.ModeSwitches().empty());
    EXPECT_EQ(sys.ModeSwitches().back().width, 640);
    // The title's music is open, and silent.
    EXPECT_TRUE(Main::Player.IsOpen());
    EXPECT_NE(Main::Player.Mode(), platform::MidiMode::Playing);
    // Switched back off, and so at the next start.
    MenuForm->BGMOFFClick();
    EXPECT_EQ(Main::Player.Mode(), platform::MidiMode::Playing);
    MenuForm->FullScreenClick();
    EXPECT_EQ(Text(), "bgm_off=0\nfullscreen=0\nauto=1\n");
}

TEST_F(Remembered, AFolderThatCannotBeWrittenCostsOnlyTheMemory) {
    // Where the settings folder should be lies a file.
    const std::string config = platform::UserFolderPath(platform::UserFolder::Config);
    std::filesystem::create_directories(std::filesystem::path(config).parent_path().parent_path());
    std::ofstream(config.substr(0, config.size() - 1)) << "not a folder";
    MenuForm->BGMOFFClick();
    EXPECT_TRUE(SysMenu::BGMOFFChecked);
    EXPECT_TRUE(sys.Boxes().empty());
}

TEST_F(Remembered, ADamagedFileStartsWithWhatCanBeRead) {
    std::filesystem::create_directories(platform::UserFolderPath(platform::UserFolder::Config));
    std::ofstream(File()) << "auto=1\nbgm_off=maybe\n";
    Restart();
    EXPECT_TRUE(Reading::AutoOn);
    EXPECT_FALSE(SysMenu::BGMOFFChecked);
    EXPECT_TRUE(sys.Boxes().empty()) << "never a box at start-up";
}

}  // namespace
