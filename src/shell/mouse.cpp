// The reader's mouse: the menu drops down while the pointer is at the very
// top of the game window; any button but the left hides or shows the text
// window; the left button answers a click wait and picks a choice.
#include "cg/cg.h"
#include "menu/menuform.h"
#include "shell/common.h"
#include "shell/form1.h"
#include "text/backlog.h"
#include "text/select.h"
#include "text/text.h"

namespace {
constexpr int MenuBandRows = 16;
}  // namespace

void TForm1::FormMouseMove(int x, int y) {
    pointerX_ = x;
    pointerY_ = y;
    if (Backlog::Viewing()) {
        // The menu stays away while the reader looks back.
    } else if (MenuForm == nullptr) {
        // Not created yet: nothing to drop down.
    } else if (y >= MenuBandRows) {
        MenuForm->Hide();
    } else {
        int left = 0, top = 0;
        platform::Sys().WindowPosition(Handle(), left, top);
        MenuForm->Reveal(left, top);
    }
    if (Select::ChoiceActive && Main::MessageVisible) Select::HoverChoices(x, y, Canvas());
}

void TForm1::FormMouseDown(platform::MouseButton button, int x, int y) {
    if (Backlog::Viewing()) {
        // Any button closes the view, and the story does not see it.
        Backlog::Close(Canvas());
        return;
    }
    if (button != platform::MouseButton::Left) {
        // Not in the middle of a text: the page is hidden whole or not at all.
        if (Text::TextBusy) return;
        if (Main::MessageVisible) {
            Main::MessageVisible = false;
            CG::ShowBackBuffer(Canvas());
        } else {
            Main::MessageVisible = true;
            CG::ShowDimmed(Canvas());
            Text::ShowTextLayer(Canvas());
        }
        return;
    }
    // A hidden text window takes no click: the reader must see the page first.
    if (Common::ClickPending && Main::MessageVisible) Common::ClickPending = false;
    if (Select::ChoiceActive && Main::MessageVisible) Select::PickChoice(x, y);
}

void TForm1::FormMouseWheel(int notches) {
    // Towards the reader pages forward, away from them back (opening the
    // view at a click wait).
    for (; notches > 0; --notches) {
        if (Backlog::Viewing())
            Backlog::Back(Canvas());
        else
            LookBack();
    }
    for (; notches < 0 && Backlog::Viewing(); ++notches) Backlog::Forward(Canvas());
}
