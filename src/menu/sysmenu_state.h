#pragma once
// The system menu's module: the settings it shows as the check marks of
// its items (they start as the reader last chose them, settings/settings.h),
// and the display modes found at start-up for full screen (fullscreen.h).
#include "menu/fullscreen.h"

namespace SysMenu {

// "BGM OFF": while checked, no music is started.
extern bool BGMOFFChecked;
// "テキスト高速表示": flipped together with Text::FastText.
extern bool TextFastChecked;
// "フルスクリーン": the display runs at FullScreenMode.
extern bool FullScreenChecked;

// Settings unchecked, then the display-mode scan (after CG has read the
// display's metrics, before any window exists).
void StartUp();
// Gives the display back if the program ends in full screen (fullscreen.cpp).
void ShutDown();
}  // namespace SysMenu
