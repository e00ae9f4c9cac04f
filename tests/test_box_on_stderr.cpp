// Every box is said on stderr too: its line breaks, a CR, an LF or a CR LF
// pair alike, each become one new line indented under the first line's
// text, as the box shows them.
#include "harness.h"

namespace {

struct StderrCase {
    const char* name;
    const char* box;
    const char* said;
};

void PrintTo(const StderrCase& c, std::ostream* os) { *os << c.name; }

const StderrCase kTexts[] = {
    {"OneLine", "Can't Open BG/road.bg", "kanarie: Can't Open BG/road.bg\n"},
    {"Cr", "ファイルが見つかりません。\r再インストールしてください。",
     "kanarie: ファイルが見つかりません。\n         再インストールしてください。\n"},
    {"Lf", "a\nb", "kanarie: a\n         b\n"},
    {"CrLfIsOneBreak", "a\r\nb", "kanarie: a\n         b\n"},
    {"CrLfTwiceIsTwoBreaks", "a\r\n\r\nb", "kanarie: a\n         \n         b\n"},
    {"LfCrIsTwoBreaks", "a\n\rb", "kanarie: a\n         \n         b\n"},
    {"CrLfAtTheEnd", "a\r\n", "kanarie: a\n         \n"},
    {"CrAtTheEnd", "a\r", "kanarie: a\n         \n"},
};

class BoxOnStderr : public testutil::Headless, public ::testing::WithParamInterface<StderrCase> {};

TEST_P(BoxOnStderr, BreaksLinesAsTheBoxDoes) {
    const StderrCase& c = GetParam();
    testing::internal::CaptureStderr();
    platform::App::ShowMessage(c.box);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
    ASSERT_EQ(sys.Boxes().size(), 1u);
    EXPECT_EQ(sys.Boxes()[0].text, c.box) << "the box keeps its own breaks";
}

INSTANTIATE_TEST_SUITE_P(Table, BoxOnStderr, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
