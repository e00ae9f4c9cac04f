// Line fitting: how much of a text goes on the current line, with the
// line-break rules for the pair at the cut. Widths are those of the text
// font (24 pixels a full-width character, one more for the bold text's
// overhang), so 26 full-width characters fill the 625 pixels of a line.
#include <algorithm>

#include "platform/sjis.h"
#include "text_fixture.h"

namespace {

using texttest::Repeat;
using texttest::Sjis;

// The cursor and the text window belong to Text and are shared between tests, so the window is set
// up at full size and the cursor reset before each one. TearDown goes in the reverse order,
// shutting Text down before the base fixture.
class Fitting : public testutil::Headless {
protected:
    void SetUp() override {
        testutil::Headless::SetUp();
        window_.SetSize(640, 480);
        Text::SetUpTextWindow(window_);
        Text::ResetCursor();
    }
    void TearDown() override {
        Text::ShutDown();
        testutil::Headless::TearDown();
    }

private:
    platform::Surface window_;
};

// The field n counts bytes, two for a full-width character, and can be one more than the text has.
struct FitCase {
    const char* name;
    int cursorX;
    std::string text;  // Shift-JIS
    int n;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class Fit : public Fitting, public ::testing::WithParamInterface<FitCase> {};

// Defined before the table because kFits is built from it, and objects of one source file are
// initialised in the order they are written.
const std::string A = Sjis("あ");

// Twenty-six characters are 26 * 24 + 1 = 625 pixels, or 52 bytes. An opening bracket in 26th
// place moves to the next line, leaving 50, while a closing mark in 27th place is taken along,
// giving 54. An odd byte at the end pairs with the terminating zero, so "あい" and "x", five bytes,
// give 6.
const FitCase kFits[] = {
    {"WholeTextFits", 0, Repeat(A, 5), 10},
    {"TwentySixCharactersFillALine", 0, Repeat(A, 27), 52},
    // 25 characters are 601 pixels: at x 24 they end exactly at the limit
    // (625 - 24), one pixel further on they no longer fit.
    {"RunEndingExactlyAtTheLimitFits", 24, Repeat(A, 26), 50},
    {"RunOnePixelPastTheLimitDoesNot", 25, Repeat(A, 26), 48},
    {"OnePairWhateverTheRoom", 600, A, 2},
    {"OnePairWithTheCursorPastTheLimit", 700, A, 2},
    {"CursorPastTheLimitTakesTheFirstPair", 630, Sjis("あいう"), 2},
    {"CursorPastTheLimitThenAStopHangs", 630, Sjis("あ。う"), 4},
    {"OpeningBracketAtTheCutBeginsTheNextLine", 0, Repeat(A, 25) + Sjis("『い』"), 50},
    {"SingleOpeningBracketCutForWidthGivesNothing", 600, Sjis("「あ"), 0},
    {"FullStopAfterTheCutHangsPastTheLimit", 0, Repeat(A, 26) + Sjis("。い"), 54},
    {"QuestionMarkAfterTheCutHangs", 0, Repeat(A, 26) + Sjis("？い"), 54},
    {"BracketsAtTheCutTheOpeningOneWins", 0, Repeat(A, 25) + Sjis("「」い"), 50},
    {"OnlyTheFirstOfTwoClosingMarksHangs", 0, Repeat(A, 26) + Sjis("」。い"), 54},
    {"OpeningBracketAsTheTextsLastPairStays", 0, Repeat(A, 10) + Sjis("「"), 22},
    {"OneByteLeftAfterTheCutMovesNothing", 0, Repeat(A, 25) + Sjis("「") + "x", 52},
    {"OddLengthTextEndsInThePairWithTheZero", 0, Sjis("あい") + "x", 6},
    {"OddByteAloneIsOnePair", 300, "x", 2},
};

TEST_P(Fit, Line) {
    const FitCase& c = GetParam();
    Text::CursorX = c.cursorX;
    const Text::FittedRun fit = Text::FitLine(c.text.c_str());
    EXPECT_EQ(fit.n, c.n);
    // The run holds only real bytes of the text: where n counts the terminating zero, as with 6
    // for five bytes, the run stops at 5.
    EXPECT_EQ(fit.run, c.text.substr(0, size_t(std::max(0, std::min<int>(c.n, int(c.text.size()))))));
    EXPECT_EQ(Text::CursorX, c.cursorX) << "fitting moves nothing";
}

INSTANTIATE_TEST_SUITE_P(Table, Fit, ::testing::ValuesIn(kFits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Fitting, TheTablesHoldTheBracketsAndMarksInOrder) {
    EXPECT_EQ(platform::SjisToUtf8(Text::NotAtLineEnd), "「『（［｛〔〈《【＜≪");
    EXPECT_EQ(platform::SjisToUtf8(Text::NotAtLineStart), "、。，．」』）］｝〕】〉》＞≫！？");
}

struct PairCase {
    const char* name;
    std::string bytes;
    int p;
    bool inEnd, inStart;
};

// The position p is that of a pair's second byte: 1 for the first pair of a text, 3 for the
// second.
TEST_F(Fitting, PairInSetComparesWholeEntries) {
    // In the table 「 is 81 75 and the next entry also begins with 81, so the bytes 75 81 do occur
    // there, but across two entries. A plain substring search would wrongly find them. "・" shares
    // only the lead byte 81 with the entries.
    const PairCase cases[] = {
        {"FirstEntry", Sjis("「"), 1, true, false},
        {"LastEntry", Sjis("≪"), 1, true, false},
        {"SecondPairOfTheText", Sjis("あ？"), 3, false, true},
        {"BytesAcrossTwoEntriesDoNotMatch", "\x75\x81", 1, false, false},
        {"SameFirstByteOtherCharacter", Sjis("・"), 1, false, false},
        {"PlainCharacter", Sjis("あ"), 1, false, false},
    };
    for (const PairCase& c : cases) {
        EXPECT_EQ(Text::PairInSet(c.bytes.c_str(), Text::NotAtLineEnd, c.p), c.inEnd) << c.name;
        EXPECT_EQ(Text::PairInSet(c.bytes.c_str(), Text::NotAtLineStart, c.p), c.inStart) << c.name;
    }
}

}  // namespace
