// The keyboard, as readers of this kind of program expect it: each key
// does exactly what its mouse twin does, through the same handler, so it
// is ignored wherever the click would be. Beside them the reader's own
// keys: Up and PageUp look back, Ctrl (held) and Tab skip, A reads on by
// itself; while looking back the keys page and close the view.
#include "menu/menuform.h"
#include "settings/settings.h"
#include "shell/common.h"
#include "shell/form1.h"
#include "shell/reading.h"
#include "text/backlog.h"

void TForm1::FormKeyDown(platform::Key key) {
    using platform::Key;
    if (key == Key::Ctrl) Reading::CtrlHeld = true;
    if (Backlog::Viewing()) {
        LookBackKey(key);
        return;
    }
    switch (key) {
        case Key::Return:
        case Key::KeypadEnter:
        case Key::Space: FormMouseDown(platform::MouseButton::Left, pointerX_, pointerY_); break;
        case Key::H: FormMouseDown(platform::MouseButton::Right, pointerX_, pointerY_); break;
        case Key::Escape:
        case Key::F10:
        case Key::Alt:
            if (MenuForm != nullptr) MenuForm->OpenFromKeyboard();
            break;
        case Key::Up:
        case Key::PageUp: LookBack(); break;
        case Key::Tab: Reading::SkipOn = !Reading::SkipOn; break;
        case Key::A:
            Reading::AutoOn = !Reading::AutoOn;
            if (Reading::AutoOn)
                Reading::DrawAutoSign(Canvas());
            else
                Reading::EraseAutoSign(Canvas());
            Settings::Chosen.Auto = Reading::AutoOn;
            Settings::Save();
            break;
        default: break;
    }
}

void TForm1::FormKeyUp(platform::Key key) {
    if (key == platform::Key::Ctrl) Reading::CtrlHeld = false;
}

void TForm1::LookBack() {
    // Only where the story waits for the reader: then nothing runs on
    // under the view.
    if (Common::ClickPending) Backlog::Open(Canvas());
}

void TForm1::LookBackKey(platform::Key key) {
    using platform::Key;
    switch (key) {
        case Key::Up:
        case Key::PageUp: Backlog::Back(Canvas()); break;
        case Key::Down:
        case Key::PageDown: Backlog::Forward(Canvas()); break;
        case Key::Escape:
        case Key::Return:
        case Key::KeypadEnter:
        case Key::Space:
        case Key::H: Backlog::Close(Canvas()); break;
        default: break;
    }
}
