/*
 * Tracks the live choice list and answers the pointer. HoverChoices recolours the texts in the
 * shared text layer and overlays them on the window; PickChoice turns a click into a number
 * counted from 1 and ends the list. Both walk the same rectangles.
 */
#include "text/select.h"

#include <algorithm>

#include "text/text.h"

namespace Select {

int ChoiceCount = 0;
std::array<std::string, MaxChoices> ChoiceTexts;
std::array<platform::Rect, MaxChoices> ChoiceRects;
platform::Rect ChoiceArea;
int ChoiceHover = 0;
int ChoiceResult = 0;
bool ChoiceActive = false;

namespace {
// Right and bottom edges are outside: a rectangle from 10 to 20 takes 10 through 19.
bool Inside(const platform::Rect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }
// Keeps loops within the arrays: a count of 12 is treated as 10.
int Used() { return std::clamp(ChoiceCount, 0, MaxChoices); }
}  // namespace

void StartUp() {
    ChoiceCount = 0;
    ChoiceActive = false;
    ChoiceTexts = {};
    ChoiceRects = {};
    ChoiceArea = {};
    ChoiceHover = 0;
    ChoiceResult = 0;
}

void ShutDown() { ChoiceTexts = {}; }

void HoverChoices(int x, int y, platform::Surface& window) {
    platform::Surface& layer = Text::TextLayer;
    int hit = 0;
    // Every text is drawn again; where rectangles overlap the last one
    // under the pointer is the red one.
    for (int i = 1; i <= Used(); ++i) {
        const platform::Rect& r = ChoiceRects[i - 1];
        const bool inside = Inside(r, x, y);
        layer.font.color = inside ? platform::clRed : platform::clWhite;
        layer.TextOut(r.Left, r.Top, ChoiceTexts[i - 1]);
        if (inside) hit = i;
    }
    // The layer already holds the new colours; the window is touched only when the highlight
    // changes.
    if (hit == ChoiceHover) return;
    ChoiceHover = hit;
    Text::OverlayText(window, ChoiceArea);
}

void PickChoice(int x, int y) {
    for (int i = 1; i <= Used(); ++i) {
        // A click that hits no choice leaves the list live and ChoiceResult as it was.
        if (!Inside(ChoiceRects[i - 1], x, y)) continue;
        ChoiceActive = false;
        ChoiceResult = i;
        return;
    }
}

}  // namespace Select
