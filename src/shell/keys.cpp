// The keyboard, as readers of this kind of program expect it: each key
// does exactly what its mouse twin does, through the same handler, so it
// is ignored wherever the click would be.
#include "menu/menuform.h"
#include "shell/form1.h"

void TForm1::FormKeyDown(platform::Key key) {
    using platform::Key;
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
        default: break;
    }
}
