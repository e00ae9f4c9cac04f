/*
 * Keeps the flags and the count that decide how fast a story moves without clicks, and paints
 * auto's sign. StartUp hooks StopSkipping to run before a box, and ShutDown unhooks it. Typed adds
 * up pairs until TakeAutoPause turns them into a pause and starts from zero.
 */
#include "shell/reading.h"

#include "cg/cg.h"
#include "platform/app.h"
#include "settings/settings.h"
#include "shell/form1.h"
#include "text/text.h"

namespace Reading {

bool CtrlHeld = false;
bool SkipOn = false;
bool AutoOn = false;
bool MenuOpen = false;
const platform::Rect AutoSignArea{592, 458, 636, 476};

namespace {
int g_typed = 0;
}  // namespace

void StartUp() {
    CtrlHeld = SkipOn = MenuOpen = false;
    // Read from the settings, so these must be loaded before this runs.
    AutoOn = Settings::Chosen.Auto;
    g_typed = 0;
    platform::App::SetBeforeBox(&StopSkipping);
}

void ShutDown() { platform::App::SetBeforeBox(nullptr); }

bool Skipping() { return CtrlHeld || SkipOn; }

void StopSkipping() { CtrlHeld = SkipOn = false; }

void Typed(int pairs) { g_typed += pairs; }

// Ten pairs give 1200 + 120 * 10 = 2400 ms; none give the bare 1200.
int32_t AutoPauseFor(int pairs) { return AutoBaseMs + AutoPerCharMs * pairs; }

int32_t TakeAutoPause() {
    const int32_t pause = AutoPauseFor(g_typed);
    g_typed = 0;
    return pause;
}

void DrawAutoSign(platform::Surface& window) {
    // Copies, put back at the end, so the sign's face and brush do not leak into later drawing on
    // the window.
    const platform::Font font = window.font;
    const platform::Brush brush = window.brush;
    window.font.Name = "ＭＳ ゴシック";
    window.font.Height = 14;
    window.font.FixedPitch = true;
    window.font.Bold = false;
    window.brush.style = platform::BrushStyle::Clear;
    const int x = AutoSignArea.Left + 4, y = AutoSignArea.Top + 2;
    window.font.color = platform::clBlack;
    window.TextOut(x + 1, y + 1, "AUTO");
    window.font.color = 0xB8B8B8;
    window.TextOut(x, y, "AUTO");
    window.font = font;
    window.brush = brush;
}

void EraseAutoSign(platform::Surface& window) {
    // What the window shows there, from the scene's buffers: a sign drawn
    // twice over (at two waits with nothing between) leaves nothing behind.
    const platform::Rect& r = AutoSignArea;
    if (Main::MessageVisible) {
        window.CopyRect(r, CG::DimBuffer, r);
        Text::OverlayText(window, r);
    } else {
        window.CopyRect(r, CG::BackBuffer, r);
    }
}

}  // namespace Reading
