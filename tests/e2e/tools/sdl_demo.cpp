// kanarie_sdldemo: drives the SDL backend alone, so that real-window tests
// can check windows, presentation, message boxes and display modes without
// the game. Every event and answer is printed on its own line to stdout.
//
//   kanarie_sdldemo window [depth] [decorated]  640 x 480 top-most test card;
//       left click marks the spot; a left click in the top 16 rows sleeps
//       a second, then drops the clicks made meanwhile and prints "purged";
//       right click asks to quit; middle click posts the quit request;
//       Close/Quit end
//   kanarie_sdldemo confirm TEXT      prints OK or Cancel
//   kanarie_sdldemo message TEXT      prints closed
//   kanarie_sdldemo error TEXT        prints closed
//   kanarie_sdldemo modes             the desktop mode, then every listed one
//   kanarie_sdldemo fullscreen W H    switches through the test card's window
//       on a left click, back on the next; right click asks to quit, as in
//       window; Close/Quit end
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/error.h"
#include "platform/sdl/sdl_backend.h"

using namespace platform;

namespace {

const char* const kCaption = "カナリエ";

// Colour bars over a grey ramp: every channel and depth shows at a known place.
void DrawTestCard(Surface& s) {
    const Color bars[] = {clWhite, RGB(255, 255, 0), RGB(0, 255, 255), RGB(0, 255, 0),
                          RGB(255, 0, 255), clRed, RGB(0, 0, 255), clBlack};
    for (int i = 0; i < 8; ++i) {
        s.brush.SetColor(bars[i]);
        s.FillRect({i * s.Width() / 8, 0, (i + 1) * s.Width() / 8, s.Height() * 3 / 4});
    }
    for (int x = 0; x < s.Width(); ++x) {
        uint8_t v = uint8_t(x * 255 / (s.Width() - 1));
        s.brush.SetColor(RGB(v, v, v));
        s.FillRect({x, s.Height() * 3 / 4, x + 1, s.Height()});
    }
}

const char* ButtonName(MouseButton b) {
    return b == MouseButton::Left ? "Left" : b == MouseButton::Right ? "Right" : "Middle";
}

WindowId OpenTestCard(Backend& sys, bool borderless) {
    DisplayMode screen = sys.CurrentDisplay();
    WindowDesc desc;
    desc.title = kCaption;
    desc.width = 640;
    desc.height = 480;
    desc.left = std::max(0, (screen.width - desc.width) / 2);
    desc.top = std::max(0, (screen.height - desc.height) / 2);
    desc.borderless = borderless;
    desc.topMost = true;
    WindowId w = sys.CreateWindow(desc);
    DrawTestCard(sys.Canvas(w));
    return w;
}

// Runs until Close or Quit; `click` answers true to end the loop early.
template <typename OnClick>
void Pump(Backend& sys, OnClick click) {
    while (true) {
        sys.WaitEvent(-1);
        Event e;
        while (sys.PollEvent(e)) {
            switch (e.kind) {
                case Event::Kind::Paint: std::printf("Paint %d\n", e.window); break;
                case Event::Kind::MouseMove: break;  // too many to print
                case Event::Kind::MouseDown:
                    std::printf("MouseDown %s %d %d\n", ButtonName(e.button), e.x, e.y);
                    if (click(e)) return;
                    break;
                case Event::Kind::Close: std::printf("Close %d\n", e.window); return;
                case Event::Kind::Quit: std::printf("Quit\n"); return;
                default: break;
            }
        }
    }
}

int RunWindow(Backend& sys, int depth, bool borderless) {
    if (depth != 0) SetDefaultDepth(depth);
    WindowId w = OpenTestCard(sys, borderless);
    std::printf("window %d depth %d\n", w, sys.Canvas(w).Depth());
    Pump(sys, [&](const Event& e) {
        if (e.button == MouseButton::Left && e.y < 16) {
            sys.Sleep(1000);
            sys.PurgeMouse(w);
            std::printf("purged\n");
            return false;
        }
        if (e.button == MouseButton::Left) {
            Surface& c = sys.Canvas(w);
            c.brush.SetColor(clRed);
            c.FillRect({e.x - 10, e.y - 10, e.x + 10, e.y + 10});
            return false;
        }
        if (e.button == MouseButton::Middle) {
            sys.PostQuit();
            return false;
        }
        bool ok = sys.Confirm("終了してよいですか？", kCaption);
        std::printf("%s\n", ok ? "OK" : "Cancel");
        return ok;
    });
    return 0;
}

int RunModes(Backend& sys) {
    DisplayMode m = sys.CurrentDisplay();
    std::printf("desktop %dx%dx%d@%d\n", m.width, m.height, m.depth, m.refresh);
    for (int i = 0; sys.EnumDisplayMode(i, m); ++i)
        std::printf("mode %d %dx%dx%d@%d\n", i, m.width, m.height, m.depth, m.refresh);
    return 0;
}

int RunFullScreen(Backend& sys, int width, int height) {
    DisplayMode desktop = sys.CurrentDisplay();
    // The last listed mode of that size wins, as the game picks it.
    DisplayMode wanted{width, height, desktop.depth, 0}, m;
    for (int i = 0; sys.EnumDisplayMode(i, m); ++i)
        if (m.width == width && m.height == height && m.depth == desktop.depth) wanted = m;
    WindowId w = OpenTestCard(sys, true);
    bool full = false;
    int savedLeft = 0, savedTop = 0;
    Pump(sys, [&](const Event& e) {
        if (e.button == MouseButton::Right) {
            bool ok = sys.Confirm("終了してよいですか？", kCaption);
            std::printf("%s\n", ok ? "OK" : "Cancel");
            return ok;
        }
        // The game's own steps: keep the place on the way in, restore it
        // and the size on the way out.
        if (!full) sys.WindowPosition(w, savedLeft, savedTop);
        bool ok = sys.SetDisplayMode(full ? desktop : wanted);
        if (ok) full = !full;
        if (ok && !full) {
            sys.MoveWindow(w, savedLeft, savedTop);
            sys.ResizeWindow(w, 640, 480);
        }
        int left = 0, top = 0;
        sys.WindowPosition(w, left, top);
        std::printf("%s %s at %d,%d\n", full ? "fullscreen" : "desktop", ok ? "ok" : "refused",
                    left, top);
        return false;
    });
    if (full) sys.SetDisplayMode(desktop);
    return 0;
}

int Usage() {
    std::fprintf(stderr, "usage: kanarie_sdldemo window [depth] [decorated] | confirm TEXT | "
                         "message TEXT | error TEXT | modes | fullscreen W H\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc < 2) return Usage();
    std::string command = argv[1];
    std::string text = argc > 2 ? argv[2] : "終了してよいですか？";
    std::unique_ptr<Backend> sys;
    try {
        sys = CreateSdlBackend();
    } catch (const Error& e) {
        std::fprintf(stderr, "kanarie_sdldemo needs a desktop session: %s\n", e.what());
        return 1;
    }
    SetDefaultDepth(sys->CurrentDisplay().depth);
    if (command == "window")
        return RunWindow(*sys, argc > 2 ? std::atoi(argv[2]) : 0,
                         !(argc > 3 && std::strcmp(argv[3], "decorated") == 0));
    if (command == "confirm") {
        std::printf("%s\n", sys->Confirm(text, kCaption) ? "OK" : "Cancel");
        return 0;
    }
    if (command == "message" || command == "error") {
        sys->MessageBox(text, kCaption,
                        command == "error" ? MessageKind::Error : MessageKind::Information);
        std::printf("closed\n");
        return 0;
    }
    if (command == "modes") return RunModes(*sys);
    if (command == "fullscreen" && argc > 3)
        return RunFullScreen(*sys, std::atoi(argv[2]), std::atoi(argv[3]));
    return Usage();
}
