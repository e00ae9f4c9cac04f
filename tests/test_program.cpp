// The program as a whole on the headless backend: what a reader sees when
// it cannot even start.
#include <string>
#include <vector>

#include "harness.h"
#include "shell/common.h"
#include "shell/form1.h"
#include "shell/program.h"
#include "text/text.h"

namespace {

class ProgramRun : public testutil::Headless {};

TEST_F(ProgramRun, AWindowThatCannotBeMadeIsReportedAndTheRunFails) {
    sys.FailWindowCreation("the window system refused a window");
    ::testing::internal::CaptureStderr();
    const int status = Program::Run();
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(status, 1);
    ASSERT_EQ(sys.Boxes().size(), 1u);
    EXPECT_EQ(sys.Boxes()[0].text, "The program could not start: the window system refused a window");
    EXPECT_EQ(sys.Boxes()[0].kind, platform::MessageKind::Error);
    EXPECT_NE(err.find("kanarie: The program could not start: the window system refused a window"),
              std::string::npos)
        << err;
}

// With nothing beside the program, each thing it needs says so once, in
// the order it needs them: the marks while the modules start, the title
// picture before the game window shows, the music after the title is on
// the screen.
TEST_F(ProgramRun, MissingFilesAreSaidInTheOrderTheyAreNeeded) {
    testutil::TempDir dir;
    std::vector<bool> gameShown;  // at each box
    sys.OnBox([&](const platform::HeadlessBackend::Box&) {
        gameShown.push_back(Form1 != nullptr && Form1->Handle() != platform::kNoWindow &&
                            sys.WindowOf(Form1->Handle()).visible);
    });
    ::testing::internal::CaptureStderr();
    Program::StartModules();
    // The modules find the program's folder themselves; the marks are
    // looked for again in ours.
    Common::AppDir = dir.Path();
    Text::StartUp();
    Program::CreateForms();
    ::testing::internal::GetCapturedStderr();

    ASSERT_EQ(sys.Boxes().size(), 3u);
    EXPECT_NE(sys.Boxes()[0].text.find("NEXTLINE.BTN"), std::string::npos) << sys.Boxes()[0].text;
    EXPECT_NE(sys.Boxes()[0].text.find("PAGEMASK.BTN"), std::string::npos) << sys.Boxes()[0].text;
    EXPECT_EQ(sys.Boxes()[1].text, "Can't Open " + dir.Path() + "EVENT/start.eve");
    EXPECT_NE(sys.Boxes()[2].text.find("title.bgm"), std::string::npos) << sys.Boxes()[2].text;
    EXPECT_EQ(gameShown, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(sys.WindowOf(Form1->Handle()).visible);

    Program::ShutDownModules();
    Program::DestroyForms();
}

}  // namespace
