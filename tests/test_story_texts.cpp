// The rules the build holds every story text to, as one table of texts
// written in UTF-8 the way the story file has them, and the story file's
// own format.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/sjis.h"
#include "scenario/text_rules.h"

namespace {

// The name also becomes the test's suffix, so it has to be unique and made of letters and digits.
// The fault is searched for inside the reason, so the rest of the wording may change without
// touching the table.
struct TextCase {
    const char* name;
    const char* utf8;
    const char* fault;  // a piece of the reason, or "" when the text is good
};

// GoogleTest finds this through the namespace of TextCase and prints the case's name in place of a
// dump of its bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// Lengths count Shift-JIS bytes, two for a full-width character: 25 kana make 50 and pass, 26 make
// 52 and fail. The rows with a fault in spacing or in single-byte characters keep an even length
// between 6 and 50, so no length rule can answer first. "   あい う" is 3 + 4 + 1 + 2 = 10 bytes,
// which leaves the three leading spaces as its fault.
const TextCase kTexts[] = {
    {"PlainLine", "春の風が吹いた。", ""},
    {"TwoSpacesIndent", "  春の風が吹いた。", ""},
    {"EightSpacesIndent", "        ――カナリエ。", ""},
    {"TwoSpacesInside", "「おっはよー！  何してんの」", ""},
    {"SixBytesIsEnough", "あいう", ""},
    {"FiftyBytesIsTheMost", "あいうえおかきくけこさしすせそたちつてとなにぬねの", ""},
    {"FullWidthDigitsAndSigns", "１２３！？（）～―－", ""},
    {"FourBytesIsTooShort", "あい", "4 bytes"},
    {"FiftyTwoBytesIsTooLong", "あいうえおかきくけこさしすせそたちつてとなにぬねのは", "52 bytes"},
    {"OddLength", "   あいう", "an even number"},
    {"ThreeSpacesAtTheStart", "   あい う", "3 spaces at the start"},
    {"FourSpacesAtTheStart", "    あいうえ", "4 spaces at the start"},
    {"FourSpacesInside", "あい    うえ", "4 spaces inside"},
    {"SpacesAtTheEnd", "あいうえ  ", "ends with spaces"},
    {"AsciiLetters", "ああOK", "single-byte character 'O'"},
    {"AsciiDigits", "あい12", "single-byte character '1'"},
    {"AsciiPunctuation", "あいう!!", "single-byte character '!'"},
    {"HalfWidthKatakana", "あいｶﾅ", "half-width katakana"},
    {"HangulHasNoCode", "あい한う", "has no code in Shift-JIS"},
    {"AccentedLatinHasNoCode", "あいéう", "has no code in Shift-JIS"},
    {"Emoji", "あい😀う", "has no code in Shift-JIS"},
    {"BrokenUtf8", "あい\xE3\x81", "not valid UTF-8"},
};

class StoryText : public ::testing::TestWithParam<TextCase> {};

// A text passes two stages, the conversion and then the rules on the converted bytes, and the
// reason comes from the first stage that objects.
TEST_P(StoryText, KeepsOrBreaksTheRules) {
    const TextCase& c = GetParam();
    std::string sjis, why;
    // A failed conversion keeps the reason it wrote itself. After a successful one the verdict of
    // the rules replaces it, and an empty verdict means a good text.
    if (platform::Utf8ToSjis(c.utf8, sjis, why)) why = Scenario::TextFault(sjis);
    // Good texts need a comparison of their own: find("") succeeds at position 0 of any reason, so
    // the search below would pass them whatever was reported.
    if (*c.fault == '\0')
        EXPECT_EQ(why, "");
    else
        EXPECT_NE(why.find(c.fault), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(Table, StoryText, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// The tables differ on this character: the Windows one pairs 81 60 with the full-width tilde, the
// JIS one with the wave dash. The brackets around it are 81 75 and 81 76.
TEST(StoryTextBytes, AreTheWindowsCodePage) {
    std::string sjis, why;
    ASSERT_TRUE(platform::Utf8ToSjis("「～」", sjis, why)) << why;
    EXPECT_EQ(sjis, "\x81\x75\x81\x60\x81\x76");  // the full-width tilde is 81 60 there
}

TEST(StoryFile, ReadsScenesStepsAndCommentsAndNamesEveryBadLine) {
    const char* file =
        "# a comment\n"
        "\n"
        "== 1  the road\n"
        "L   春の風が吹いた。\n"
        "T 「おはよう」\r\n"
        "X not a step\n"
        "== ending\n"
        "L         ――終わり。\n"
        "== two\n";
    std::vector<Scenario::Problem> problems;
    const auto lines = Scenario::ParseStoryFile(file, problems);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].scene, 1);
    EXPECT_EQ(lines[0].kind, 'L');
    EXPECT_EQ(lines[0].utf8, "  春の風が吹いた。");
    EXPECT_EQ(lines[0].line, 4);
    EXPECT_EQ(lines[1].kind, 'T');
    EXPECT_EQ(lines[1].utf8, "「おはよう」");
    EXPECT_EQ(lines[2].scene, 0);
    EXPECT_EQ(lines[2].utf8, "        ――終わり。");
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].line, 6);
    EXPECT_EQ(problems[1].line, 9);

    // Emptied so that the count below covers the second call alone.
    problems.clear();
    // The step itself is well formed; it is a problem because no scene has been opened for it.
    Scenario::ParseStoryFile("L before any scene\n", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 1);
}

// Speech quoted inside narration takes the corner brackets the dialogue
// lines take; the double ones only mark a quote inside a quote. On every
// line of the story each bracket is closed where it was opened.
TEST(StoryFile, QuotesInsideNarrationTakeTheSameBracketsAsSpeech) {
    // The path starts at the source directory, so the test does not depend on the directory it is
    // run from.
    std::ifstream in(std::string(KANARIE_SOURCE_DIR) + "/src/scenario/story.txt", std::ios::binary);
    ASSERT_TRUE(in) << "cannot read src/scenario/story.txt";
    std::stringstream content;
    content << in.rdbuf();
    std::vector<Scenario::Problem> problems;
    const auto lines = Scenario::ParseStoryFile(content.str(), problems);
    // A file that yields few or no steps would let the loop below pass with nothing examined.
    ASSERT_GT(lines.size(), 200u);
    const std::string open = "「", close = "」", innerOpen = "『", innerClose = "』";
    for (const auto& l : lines) {
        SCOPED_TRACE("src/scenario/story.txt:" + std::to_string(l.line) + ": " + l.utf8);
        // The stack starts empty on each line, so a quote may not run from one line into the next.
        std::string stack;  // 'o' for an open corner bracket, 'i' for an open double one
        bool nestedAlone = false;
        // The index moves by bytes although each bracket takes three in UTF-8. That is harmless,
        // because a bracket's first byte cannot occur in the middle of another character.
        for (size_t i = 0; i < l.utf8.size(); ++i) {
            const std::string_view rest = std::string_view(l.utf8).substr(i);
            if (rest.starts_with(open)) {
                stack += 'o';
            } else if (rest.starts_with(innerOpen)) {
                // Tested before the push, against the whole stack: 「a『b』」 has an 'o' below and is
                // fine, while 『b』 alone balances but still sets the flag.
                nestedAlone |= stack.find('o') == std::string::npos;
                stack += 'i';
            } else if (rest.starts_with(close)) {
                EXPECT_TRUE(!stack.empty() && stack.back() == 'o') << "a 」 that closes nothing";
                // A wrong bracket still removes one entry, so the scan goes on after the failure.
                // The check for empty is needed because pop_back on an empty string is undefined.
                if (!stack.empty()) stack.pop_back();
            } else if (rest.starts_with(innerClose)) {
                EXPECT_TRUE(!stack.empty() && stack.back() == 'i') << "a 』 that closes nothing";
                if (!stack.empty()) stack.pop_back();
            }
        }
        EXPECT_FALSE(nestedAlone) << "『』 outside any 「」: a quote in narration takes 「」";
        EXPECT_EQ(stack, "") << "a bracket left open";
    }
}

}  // namespace
