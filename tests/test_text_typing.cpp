// Typing on the virtual clock: a pair every 50 ms from the start of each
// piece, FastText read for every piece, odd lengths, stops, and the page
// turn when the line below the cursor would not fit.
#include <map>

#include "text_fixture.h"

namespace {

using texttest::Repeat;
using texttest::Sjis;

// Marks a sample whose callback must not run, which is how a case shows that typing finished
// without dispatching messages.
constexpr int kNotHandled = -1;

// Times count on the virtual clock, so elapsed is exact and not a tolerance.
struct TypeCase {
    const char* name;
    std::string run;  // Shift-JIS
    bool fast;
    int fastOnAt;                // ms after the start when FastText is switched on; -1 never
    int stopAt;                  // ms after the start of a stop request; -1 never
    std::map<int, int> samples;  // ms after the start -> CursorX seen then (kNotHandled: not dispatched)
    bool result;
    int elapsed;
    int cursorX;
};

void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

class Typing : public texttest::TextWindow, public ::testing::WithParamInterface<TypeCase> {};

// Each piece is drawn before its 50 ms wait, so the cursor is at 24 after 1 ms and at 48 after 51.
// Switching FastText on at 60 lets the second piece's wait run out at 100, then draws the other
// three characters together: 5 x 24 = 120. A lone last byte is left out of pairwise typing, but
// under FastText it adds half a cell, 48 + 12 = 60. A stop at 70 ends the second wait at once,
// before a third piece.
const TypeCase kRuns[] = {
    {"TwoPiecesFiftyMillisecondsApart", Sjis("あい"), false, -1, -1, {{1, 24}, {49, 24}, {51, 48}, {99, 48}}, true, 100, 48},
    {"FastTextOnePieceNoDelayNoMessages", Sjis("あい"), true, -1, -1, {{0, kNotHandled}}, true, 0, 48},
    {"FastTextSwitchedOnTypesTheRestAtOnce", Sjis("あいうえお"), false, 60, -1, {{51, 48}, {99, 48}}, true, 100, 120},
    {"OddRunLeavesItsLastByte", Sjis("あい") + "x", false, -1, -1, {{51, 48}}, true, 100, 48},
    {"OddRunUnderFastTextDrawsEveryByte", Sjis("あい") + "x", true, -1, -1, {}, true, 0, 60},
    {"OneByteTypesNothing", "x", false, -1, -1, {{0, kNotHandled}}, true, 0, 0},
    {"OneByteTypesNothingUnderFastText", "x", true, -1, -1, {}, true, 0, 0},
    {"ByteWithTheTerminatingZeroTypesNothing", std::string("x\0", 2), false, -1, -1, {}, true, 0, 0},
    {"StopDuringAPiecesWait", Sjis("あいう"), false, -1, 70, {{51, 48}}, false, 70, 48},
};

TEST_P(Typing, Run) {
    const TypeCase& c = GetParam();
    Text::CursorX = 0;
    Text::FastText = c.fast;
    std::map<int, int> seen;
    for (const auto& [ms, expected] : c.samples) {
        // The time is captured by an initializer because C++17 does not let a lambda capture a
        // structured binding directly.
        At(uint32_t(ms), [&seen, ms = ms] { seen[ms] = Text::CursorX; });
    }
    if (c.fastOnAt >= 0) At(uint32_t(c.fastOnAt), [] { Text::FastText = true; });
    if (c.stopAt >= 0) StopIn(uint32_t(c.stopAt));

    const uint32_t start = Common::TickNow();
    EXPECT_EQ(Text::TypeRun(c.run, Window()), c.result);
    EXPECT_EQ(int(Common::TickNow() - start), c.elapsed);
    EXPECT_EQ(Text::CursorX, c.cursorX);
    // Samples marked kNotHandled are left out, so comparing the whole maps fails both when a
    // callback is missing and when one ran that should not have.
    std::map<int, int> expected;
    for (const auto& [ms, x] : c.samples)
        if (x != kNotHandled) expected[ms] = x;
    EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, Typing, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

class Printing : public texttest::TextWindow {};

TEST_F(Printing, AnEmptyTextDrawsNothingAndMovesNothing) {
    Text::CursorX = 48;
    const auto before = Text::TextLayer.Generation();
    EXPECT_TRUE(Text::PrintText("", Window()));
    EXPECT_FALSE(Text::TextBusy);
    EXPECT_EQ(Text::TextLayer.Generation(), before);
    // The cursor stood at 48; PrintLine leaves out its line break only at home, so it has to start
    // there.
    Text::ResetCursor();
    EXPECT_TRUE(Text::PrintLine("", Window()));
    EXPECT_TRUE(Text::CursorAtHome()) << "no line break at home";
}

// The stop at 70 falls in the second piece's wait. PrintLine reports it by returning false, yet
// the cursor still ends at the start of the next line.
TEST_F(Printing, AStopWhileTypingKeepsTextBusyAndStillBreaksTheLine) {
    StopIn(70);
    EXPECT_FALSE(Text::PrintLine(Sjis("あいう").c_str(), Window()));
    EXPECT_TRUE(Text::TextBusy) << "the right button stays refused";
    EXPECT_EQ(Text::CursorX, 0);
    EXPECT_EQ(Text::CursorY, 24);
}

// The text starts 5 pixels down and a line takes 24. After 408 the next line is at 432 and ends at
// row 461, inside the window's 480, so no page turn is due.
TEST_F(Printing, ALineAt408LeavesRoomForTheNext) {
    Text::CursorY = 408;
    const uint32_t start = Common::TickNow();
    EXPECT_TRUE(Text::PrintText(Sjis("あ").c_str(), Window()));
    EXPECT_EQ(int(Common::TickNow() - start), 50) << "no click wait";
    EXPECT_EQ(Text::CursorX, 24);
    EXPECT_EQ(Text::CursorY, 408);
    EXPECT_FALSE(Text::TextBusy);
}

// After 432 the next line would be at 456 and end at row 485, past the window's 480, so the page
// counts as full once this line has text.
TEST_F(Printing, ALineAt432FillsThePageAClickTurnsIt) {
    Text::CursorY = 432;
    bool markShown = false;
    // Looks in the middle of the page wait, after the 50 ms of typing and before the click at 200,
    // because the page turn wipes the mark from both surfaces.
    At(100, [&] {
        markShown = !Text::TextBusy && texttest::Holds(Text::TextLayer, 5 + 24, 5 + 432, Text::PageMark) &&
                    texttest::Holds(Text::TextMask, 5 + 24, 5 + 432, Text::PageMarkMask);
    });
    LeftClickIn(200);
    const uint32_t start = Common::TickNow();
    EXPECT_TRUE(Text::PrintText(Sjis("あ").c_str(), Window()));
    EXPECT_EQ(int(Common::TickNow() - start), 200);
    EXPECT_TRUE(markShown) << "the next-page mark after the character, with the toggle allowed";
    EXPECT_TRUE(Text::CursorAtHome());
    EXPECT_FALSE(Text::TextBusy);
    EXPECT_TRUE(texttest::SameImage(Window(), CG::DimBuffer)) << "the window shows the dimmed scene alone";
}

TEST_F(Printing, ATextEndingOnTheLastLineEndsOnACleanPage) {
    Text::CursorY = 408;
    // The click must come after the typing is over, 30 x 50 = 1500 ms, so that it answers the page
    // wait.
    LeftClickIn(5000);
    const uint32_t start = Common::TickNow();
    // 26 characters on the line at 408, four on the last one, then the page is full.
    EXPECT_TRUE(Text::PrintLine(Repeat(Sjis("あ"), 30).c_str(), Window()));
    EXPECT_TRUE(Text::CursorAtHome()) << "no empty line after the page turn";
    EXPECT_EQ(Common::TickNow() - start, 5000u) << "typed in 1500 ms, then the click wait";
}

// One more character would still fit at 600, since a line holds 26 x 24 = 624 pixels. The opening
// bracket moves down because it may not end a line, and the character after it follows, which
// leaves the cursor at 48.
TEST_F(Printing, AnEmptyRunForABracketStartsTheNextLine) {
    Text::CursorX = 600;
    EXPECT_TRUE(Text::PrintText(Sjis("「あ").c_str(), Window()));
    EXPECT_EQ(Text::CursorY, 24);
    EXPECT_EQ(Text::CursorX, 48);
}

}  // namespace
