// A full-screen black backdrop drawn by the program costs two screen-sized
// pixel stores, its canvas and the shared-memory image SDL shows it through
// (16 MB at 1920 x 1080, 66 MB at 3840 x 2160), and a full-screen copy on
// every exposure. The X server paints a window's background colour itself,
// for nothing.
#include "platform/sdl/x11_background.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

#include "platform/sdl/x11_symbols.h"

namespace platform::sdl {

namespace {

// The pixel value of a colour as SDL writes it into a window of a true- or
// direct-colour visual (SDL gives the latter a linear colour ramp): each
// channel scaled to its mask's width and shifted into place.
unsigned long MaskedPixel(const Visual* v, Color colour) {
    auto place = [](unsigned long mask, unsigned channel) {
        if (mask == 0) return 0UL;
        const int shift = __builtin_ctzl(mask);
        const unsigned long top = mask >> shift;
        return ((channel * top + 127) / 255) << shift;
    };
    return place(v->red_mask, RedOf(colour)) | place(v->green_mask, GreenOf(colour)) |
           place(v->blue_mask, BlueOf(colour));
}

}  // namespace

bool PaintWithX11Background(SDL_Window* window, Color colour) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11WindowOf(window, display, xwindow)) return false;

    using GetAttributes = Status (*)(Display*, Window, XWindowAttributes*);
    using AllocColor = Status (*)(Display*, Colormap, XColor*);
    using SetBackground = int (*)(Display*, Window, unsigned long);
    using Clear = int (*)(Display*, Window);
    using Flush = int (*)(Display*);
    const auto getAttributes = XlibFunction<GetAttributes>("XGetWindowAttributes");
    const auto allocColor = XlibFunction<AllocColor>("XAllocColor");
    const auto setBackground = XlibFunction<SetBackground>("XSetWindowBackground");
    const auto clear = XlibFunction<Clear>("XClearWindow");
    const auto flush = XlibFunction<Flush>("XFlush");
    if (getAttributes == nullptr || allocColor == nullptr || setBackground == nullptr || clear == nullptr ||
        flush == nullptr)
        return false;

    XWindowAttributes attributes;
    if (getAttributes(display, xwindow, &attributes) == 0 || attributes.visual == nullptr) return false;
    unsigned long pixel;
    const int kind = attributes.visual->c_class;
    if (kind == TrueColor || kind == DirectColor) {
        pixel = MaskedPixel(attributes.visual, colour);
    } else {
        // Other visuals take the pixel value from the window's colour map.
        XColor x{};
        x.red = uint16_t(RedOf(colour) * 257);
        x.green = uint16_t(GreenOf(colour) * 257);
        x.blue = uint16_t(BlueOf(colour) * 257);
        x.flags = DoRed | DoGreen | DoBlue;
        if (allocColor(display, attributes.colormap, &x) == 0) return false;
        pixel = x.pixel;
    }
    setBackground(display, xwindow, pixel);
    clear(display, xwindow);
    flush(display);
    return true;
}

namespace {

// Whether a window manager runs, as SDL tells it: the root window names the
// manager's check window. Asked once.
bool WindowManagerRuns(Display* display) {
    static const bool runs = [display] {
        using InternAtom = Atom (*)(Display*, const char*, Bool);
        using DefaultRoot = Window (*)(Display*);
        using GetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                                    unsigned long*, unsigned char**);
        using Free = int (*)(void*);
        const auto internAtom = XlibFunction<InternAtom>("XInternAtom");
        const auto defaultRoot = XlibFunction<DefaultRoot>("XDefaultRootWindow");
        const auto getProperty = XlibFunction<GetProperty>("XGetWindowProperty");
        const auto xfree = XlibFunction<Free>("XFree");
        if (!internAtom || !defaultRoot || !getProperty || !xfree) return false;
        const Atom check = internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
        if (check == None) return false;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const bool found = getProperty(display, defaultRoot(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                                       &count, &after, &data) == Success &&
                           data != nullptr && count == 1;
        if (data != nullptr) xfree(data);
        return found;
    }();
    return runs;
}

}  // namespace

bool ShowWithoutWaiting(SDL_Window* window) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11WindowOf(window, display, xwindow)) return false;
    // Without a window manager the map is at once, and SDL's show also
    // gives the window the keyboard focus, which nothing else would.
    if (!WindowManagerRuns(display)) return false;
    using MapRaised = int (*)(Display*, Window);
    using Flush = int (*)(Display*);
    const auto mapRaised = XlibFunction<MapRaised>("XMapRaised");
    const auto flush = XlibFunction<Flush>("XFlush");
    if (mapRaised == nullptr || flush == nullptr) return false;
    mapRaised(display, xwindow);
    flush(display);
    return true;
}

}  // namespace platform::sdl
