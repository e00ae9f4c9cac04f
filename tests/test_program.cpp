// The program as a whole on the headless backend: what a reader sees when
// it cannot even start.
#include "harness.h"
#include "shell/program.h"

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

}  // namespace
