#include "platform/sdl/x11_title.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/sdl/x11_symbols.h"

namespace platform::sdl {

void SetLegacyTitle(SDL_Window* window, const std::string& title) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11WindowOf(window, display, xwindow)) return;

    // Xutf8* reads UTF-8 whatever the locale, and compound text holds
    // Japanese even when the locale is plain C.
    using ToProperty = int (*)(Display*, char**, int, XICCEncodingStyle, XTextProperty*);
    using SetName = void (*)(Display*, Window, XTextProperty*);
    using Free = int (*)(void*);
    using Flush = int (*)(Display*);
    const auto toProperty = XlibFunction<ToProperty>("Xutf8TextListToTextProperty");
    const auto setName = XlibFunction<SetName>("XSetWMName");
    const auto xfree = XlibFunction<Free>("XFree");
    const auto flush = XlibFunction<Flush>("XFlush");
    if (toProperty == nullptr || setName == nullptr || xfree == nullptr || flush == nullptr) return;

    std::string text = title;
    char* list[] = {text.data()};
    XTextProperty property{};
    // Negative: no memory, or text that is not UTF-8; SDL's bytes stay.
    // Positive counts characters no character set holds, shown as '?'.
    if (toProperty(display, list, 1, XStdICCTextStyle, &property) < 0) return;
    setName(display, xwindow, &property);
    xfree(property.value);
    flush(display);
}

}  // namespace platform::sdl
