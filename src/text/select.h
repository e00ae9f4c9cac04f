#pragma once
// The choice list: up to ten texts in the text window, each with the
// rectangle that is both its place and its hit area. While the list is live
// (ChoiceActive, with the text window shown) the choice under the mouse is
// red and the others white, and a left click on a choice records it.
#include <array>
#include <string>

#include "platform/surface.h"

namespace Select {

constexpr int MaxChoices = 10;

extern int ChoiceCount;  // choices in use, 0 to MaxChoices
// Choice i (counted from 1) is element i - 1: Shift-JIS text and rectangle.
extern std::array<std::string, MaxChoices> ChoiceTexts;
extern std::array<platform::Rect, MaxChoices> ChoiceRects;
extern platform::Rect ChoiceArea;  // encloses the whole list on the window
extern int ChoiceHover;            // the highlighted choice, 0 for none
extern int ChoiceResult;           // the choice picked last
extern bool ChoiceActive;

void StartUp();
void ShutDown();

// Redraws the texts into the text layer for the pointer at (x, y), and the
// list on the window when the highlight moves.
void HoverChoices(int x, int y, platform::Surface& window);
// Records the first choice under (x, y) and ends the list; draws nothing.
void PickChoice(int x, int y);

}  // namespace Select
