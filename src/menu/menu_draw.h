#pragma once
// How the menu bar and a drop-down look: flat light grey, captions and
// items in the menu font, a soft blue for what the pointer or the keyboard
// is on, greyed text for items that cannot be chosen, a tick for a checked
// setting.
#include "menu/menu_model.h"
#include "platform/backend.h"
#include "platform/surface.h"

namespace MenuDraw {

constexpr platform::Color kMenuBack = platform::RGB(0xF0, 0xF0, 0xF0);

// The bar's window and a drop-down's alike: a hidden, frameless popup over
// every other window, sized when it is shown.
platform::WindowDesc WindowDesc();

void Bar(platform::Surface& canvas, const TMainMenu& menu);
void DropDown(platform::Surface& canvas, const TMainMenu& menu);

}  // namespace MenuDraw
