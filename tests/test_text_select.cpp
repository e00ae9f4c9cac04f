// The choice list's mechanism: the highlight follows the pointer, the
// window is brought up to date only when the highlight moves, and a click
// picks the first choice under it.
#include <algorithm>

#include "text/select.h"
#include "text_fixture.h"

namespace {

using platform::Rect;
using texttest::Sjis;

// Right and Bottom are exclusive, so the rows from 124 up to 130 belong to neither choice.
constexpr Rect kFirst{100, 100, 220, 124}, kSecond{100, 130, 220, 154};
constexpr Rect kOverFirst{150, 110, 260, 134};  // overlaps kFirst around (160, 115)
// Encloses all three rectangles above, so one area serves every list built from them.
constexpr Rect kArea{100, 100, 260, 154};

struct Point {
    int x, y;
};

// Choices are numbered from 1 in the order of rects, and a hover of 0 means none.
struct HoverCase {
    const char* name;
    std::vector<Rect> rects;
    int hoverBefore;
    std::vector<Point> moves;
    int hoverAfter;
    int windowUpdates;  // moves after which the window changed
    std::vector<int> red;  // the choices drawn red: every one under the pointer
};

void PrintTo(const HoverCase& c, std::ostream* os) { *os << c.name; }

class Choices : public texttest::TextWindow {
protected:
    // Fills the list's globals directly and makes it active. It can be called again to start a
    // list afresh after a pick has ended the last one.
    void SetUpList(const std::vector<Rect>& rects) {
        const char* texts[] = {"はい", "いいえ"};
        Select::ChoiceCount = int(rects.size());
        for (size_t i = 0; i < rects.size(); ++i) {
            Select::ChoiceTexts[i] = Sjis(texts[i % 2]);
            Select::ChoiceRects[i] = rects[i];
        }
        Select::ChoiceArea = kArea;
        // The list's mask, as whatever fills the list draws it.
        Text::TextMask.brush.SetColor(platform::clBlack);
        // A black mask makes the whole area opaque, so the overlay copies the layer's background
        // between the texts as well as the texts themselves.
        Text::TextMask.FillRect(kArea);
        Select::ChoiceActive = true;
    }
    // Counts in the text layer, not on the window, so it sees the colours even after a move that
    // did not update the window.
    int Count(const Rect& r, platform::Color c) {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) n += Text::TextLayer.ColorAt(x, y) == c;
        return n;
    }
};

class Hover : public Choices, public ::testing::WithParamInterface<HoverCase> {};

// In the first case three moves stay inside choice 1, so the highlight goes from 0 to 1 once and
// the window is updated once. At (160, 115) both overlapping choices turn red, but the later one,
// 2, is recorded. The points x = 220 and y = 124 lie on exclusive edges and hit nothing. An empty
// list still clears an old highlight, at the cost of one update.
const HoverCase kHovers[] = {
    {"MovesInsideOneChoiceUpdateTheWindowOnce", {kFirst, kSecond}, 0, {{110, 105}, {150, 110}, {210, 120}}, 1, 1, {1}},
    {"FromAChoiceToEmptySpace", {kFirst, kSecond}, 1, {{10, 10}}, 0, 1, {}},
    {"OverlappingRectanglesTheLaterIsHighlighted", {kFirst, kOverFirst}, 0, {{160, 115}}, 2, 1, {1, 2}},
    {"RightAndBottomEdgesAreOutside", {kFirst, kSecond}, 0, {{220, 110}, {150, 124}}, 0, 0, {}},
    {"NoChoicesNoHighlightNoUpdate", {}, 0, {{150, 110}}, 0, 0, {}},
    {"NoChoicesClearAnOldHighlight", {}, 1, {{150, 110}}, 0, 1, {}},
};

TEST_P(Hover, Highlight) {
    const HoverCase& c = GetParam();
    SetUpList(c.rects);
    Select::ChoiceHover = c.hoverBefore;
    int updates = 0;
    for (const Point& p : c.moves) {
        // A surface's generation changes when it is drawn on, which shows whether a move drew
        // without comparing pixels.
        const auto window = Window().Generation(), layer = Text::TextLayer.Generation();
        Select::HoverChoices(p.x, p.y, Window());
        updates += Window().Generation() != window;
        if (!c.rects.empty()) {
            EXPECT_NE(Text::TextLayer.Generation(), layer) << "the texts are drawn on every move";
        }
    }
    EXPECT_EQ(Select::ChoiceHover, c.hoverAfter);
    EXPECT_EQ(updates, c.windowUpdates);
    for (size_t i = 0; i < c.rects.size(); ++i) {
        // The text's own cells (no two texts here share any).
        const Rect& r = c.rects[i];
        // The choice's own rectangle would be too wide: kFirst runs to 220 and takes in the
        // overlapping text that starts at 150. The measured width of two characters, 48, stops at
        // 148.
        const Rect text{r.Left, r.Top, r.Left + Text::TextLayer.TextWidth(Select::ChoiceTexts[i]), r.Top + 24};
        const bool red = std::find(c.red.begin(), c.red.end(), int(i) + 1) != c.red.end();
        EXPECT_EQ(Count(text, platform::clRed) > 0, red) << "choice " << i + 1;
        // Red and white exclude each other, so a text drawn partly in the old colour fails here.
        EXPECT_EQ(Count(text, platform::clWhite) > 0, !red) << "choice " << i + 1;
    }
    // Without an update the window may lag behind the layer, so the two are compared only after
    // one. The whole window is checked, which also shows that nothing outside the list's area was
    // touched.
    if (c.windowUpdates > 0) {
        platform::Surface expected = CG::DimBuffer;
        Text::OverlayText(expected, kArea);
        EXPECT_TRUE(texttest::Holds(Window(), 0, 0, expected)) << "the list's area shows the texts as drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Hover, ::testing::ValuesIn(kHovers),
                         [](const auto& info) { return std::string(info.param.name); });

struct PickCase {
    const char* name;
    std::vector<Rect> rects;
    Point at;
    int result;  // 0: nothing picked
};

// A pick takes the first match where the highlight records the last: at (160, 115) it answers 1,
// while hovering there gives 2.
TEST_F(Choices, APickRecordsTheFirstChoiceUnderThePointer) {
    const PickCase cases[] = {
        {"OnTheSecond", {kFirst, kSecond}, {150, 140}, 2},
        {"Outside", {kFirst, kSecond}, {10, 10}, 0},
        {"OverlapPicksTheEarlier", {kFirst, kOverFirst}, {160, 115}, 1},
        {"NoChoices", {}, {150, 110}, 0},
    };
    for (const PickCase& c : cases) {
        SetUpList(c.rects);
        Select::ChoiceResult = 0;
        const auto window = Window().Generation(), layer = Text::TextLayer.Generation();
        Select::PickChoice(c.at.x, c.at.y);
        EXPECT_EQ(Select::ChoiceResult, c.result) << c.name;
        // A hit ends the list, and a miss leaves it active so that the reader can click again.
        EXPECT_EQ(Select::ChoiceActive, c.result == 0) << c.name;
        EXPECT_EQ(Window().Generation(), window) << c.name << ": nothing is drawn";
        EXPECT_EQ(Text::TextLayer.Generation(), layer) << c.name;
    }
}

}  // namespace
