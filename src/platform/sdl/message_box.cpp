#include "platform/sdl/message_box.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/font_api.h"
#include "platform/sdl/box_text.h"
#include "platform/sdl/quit_watch.h"
#include "platform/sdl/sdl_pad.h"
#include "platform/sdl/x11_title.h"

namespace platform::sdl {

namespace {

constexpr int kFontPx = 16;
constexpr int kLeading = 3;  // between lines, as the face sets them tight
constexpr int kMargin = 20;
constexpr int kSign = 32, kSignGap = 14;
constexpr int kButtonW = 96, kButtonH = 28, kButtonGap = 10, kBandPad = 12;
constexpr int kMinWidth = 280;

constexpr SDL_Color kInk{0, 0, 0, 255};
constexpr SDL_Color kPaper{255, 255, 255, 255};
constexpr SDL_Color kBand{240, 240, 240, 255};
constexpr SDL_Color kFace{225, 225, 225, 255};
constexpr SDL_Color kPressedFace{204, 228, 247, 255};
constexpr SDL_Color kFrame{173, 173, 173, 255};
constexpr SDL_Color kDefaultFrame{0, 120, 215, 255};
constexpr SDL_Color kSignRed{232, 17, 35, 255};

// Boxes shown so far: a box sees from it that one of a handler's came and
// went over it while it waited, and draws itself again.
int g_boxesShown = 0;

struct Button {
    SDL_Rect rect;
    const char* label;
    bool answer;
};

struct Layout {
    int width = 0, height = 0;
    int textX = 0, textY = 0, lineSkip = 0;
    std::vector<std::string> lines;
    bool sign = false;
    int bandTop = 0;
    std::vector<Button> buttons;  // buttons[0] is OK, the default
};

Layout LayOut(const BoxRequest& request, TTF_Font* font) {
    // The screen as it is now, which in full screen is not the desktop's.
    SDL_DisplayMode screen{};
    if (SDL_GetCurrentDisplayMode(0, &screen) != 0) screen = {0, 1024, 768, 0, nullptr};

    Layout l;
    l.sign = request.error;
    l.lineSkip = Ttf()->TTF_FontLineSkip(font) + kLeading;  // a font means the library is there
    const int signW = l.sign ? kSign + kSignGap : 0;
    const int bandH = kButtonH + 2 * kBandPad;
    // An absurdly long text must not make a box taller than the screen.
    size_t maxLines = std::max(1, (screen.h * 3 / 4 - bandH - 2 * kMargin) / l.lineSkip);
    l.lines = BreakLines(font, request.text, std::max(screen.w * 3 / 4 - signW, 200), maxLines + 1);
    if (l.lines.size() > maxLines) {
        l.lines.resize(maxLines);
        l.lines.back() += "…";
    }
    int textW = 0;
    for (const auto& line : l.lines) textW = std::max(textW, TextWidth(font, line));
    const int textH = int(l.lines.size()) * l.lineSkip;
    const int contentH = std::max(textH, l.sign ? kSign : 0);

    std::vector<std::pair<const char*, bool>> labels{{"OK", true}};
    if (request.confirm) labels.push_back({"キャンセル", false});
    int buttonsW = 0;
    for (auto [label, answer] : labels) {
        int w = std::max(kButtonW, TextWidth(font, label) + 24);
        l.buttons.push_back({{0, 0, w, kButtonH}, label, answer});
        buttonsW += w + (buttonsW > 0 ? kButtonGap : 0);
    }

    l.width = std::max({2 * kMargin + signW + textW, 2 * kMargin + buttonsW, kMinWidth});
    l.height = 2 * kMargin + contentH + bandH;
    l.textX = kMargin + signW;
    l.textY = kMargin + (contentH - textH) / 2;
    l.bandTop = l.height - bandH;
    int x = l.width - kMargin - buttonsW;
    for (auto& b : l.buttons) {
        b.rect.x = x;
        b.rect.y = l.bandTop + kBandPad;
        x += b.rect.w + kButtonGap;
    }
    return l;
}

void Fill(SDL_Surface* s, SDL_Rect r, SDL_Color c) {
    SDL_FillRect(s, &r, SDL_MapRGB(s->format, c.r, c.g, c.b));
}

// A red disc with a white cross, the usual mark of an error.
void DrawErrorSign(SDL_Surface* s, int x0, int y0) {
    const double radius = kSign / 2.0;
    for (int row = 0; row < kSign; ++row) {
        double dy = row + 0.5 - radius;
        int half = int(std::lround(std::sqrt(std::max(0.0, radius * radius - dy * dy))));
        Fill(s, {x0 + kSign / 2 - half, y0 + row, 2 * half, 1}, kSignRed);
    }
    for (int i = 10; i < kSign - 10; ++i) {
        Fill(s, {x0 + i - 1, y0 + i - 1, 3, 3}, kPaper);
        Fill(s, {x0 + kSign - 2 - i, y0 + i - 1, 3, 3}, kPaper);
    }
}

void Draw(SDL_Window* window, const Layout& l, TTF_Font* font, int pressed) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (s == nullptr) return;
    Fill(s, {0, 0, s->w, s->h}, kPaper);
    Fill(s, {0, l.bandTop, s->w, s->h - l.bandTop}, kBand);
    if (l.sign) DrawErrorSign(s, kMargin, kMargin);
    for (size_t i = 0; i < l.lines.size(); ++i)
        DrawText(s, font, l.lines[i], l.textX, l.textY + int(i) * l.lineSkip, kInk);
    for (size_t i = 0; i < l.buttons.size(); ++i) {
        const SDL_Rect& r = l.buttons[i].rect;
        const int frame = i == 0 ? 2 : 1;
        Fill(s, r, i == 0 ? kDefaultFrame : kFrame);
        Fill(s, {r.x + frame, r.y + frame, r.w - 2 * frame, r.h - 2 * frame},
             int(i) == pressed ? kPressedFace : kFace);
        int labelW = TextWidth(font, l.buttons[i].label);
        DrawText(s, font, l.buttons[i].label, r.x + (r.w - labelW) / 2,
                 r.y + (r.h - Ttf()->TTF_FontHeight(font)) / 2, kInk);
    }
    SDL_UpdateWindowSurface(window);
}

int ButtonAt(const Layout& l, int x, int y) {
    SDL_Point p{x, y};
    for (size_t i = 0; i < l.buttons.size(); ++i)
        if (SDL_PointInRect(&p, &l.buttons[i].rect)) return int(i);
    return -1;
}

std::string WithNewlines(std::string text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i] == '\r' ? '\n' : text[i];
    }
    return out;
}

// SDL's own box, drawn by its X11 driver in a child process of its own.
// It shows no Japanese in a non-UTF-8 locale, so a question's text goes to
// stderr where the user can read it; a plain box's text is already there
// (App::ShowMessage says every one). Why our own box cannot be had is said
// once a run.
bool FallbackBox(const BoxRequest& request, const std::string& why,
                 const std::function<bool(const SDL_Event&)>& other) {
    static bool saidWhy = false;
    if (!saidWhy) std::fprintf(stderr, "kanarie: no font for message boxes: %s\n", why.c_str());
    saidWhy = true;
    std::string text = WithNewlines(request.text);
    if (request.confirm) std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), text.c_str());
    SDL_MessageBoxButtonData buttons[2] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "OK"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"},
    };
    if (!request.confirm) buttons[0].flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    SDL_MessageBoxData data{};
    data.flags = request.error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    data.title = request.caption.c_str();
    data.message = text.c_str();
    data.numbuttons = request.confirm ? 2 : 1;
    data.buttons = buttons;
    // Without an owner it would open behind the game's windows, which stay
    // on top, and the keys would stay with them: held for the game, unseen
    // by the box, which only a click could answer.
    data.window = request.owner;
    int hit = 0;
    bool shown = false;
    bool quit = false;
    {
        // SDL's box blocks this thread until it is answered; nothing of
        // the program runs meanwhile, but a quit still ends it.
        QuitWatch watch;
        if (!watch.Quit()) shown = SDL_ShowMessageBox(&data, &hit) == 0;
        quit = watch.Quit();
    }
    if (quit) {
        SDL_Event e{};
        e.type = SDL_QUIT;
        e.quit.timestamp = SDL_GetTicks();
        other(e);
        return false;
    }
    return shown && hit == 1;
}

uint32_t WindowOf(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT: return e.window.windowID;
        case SDL_MOUSEMOTION: return e.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return e.button.windowID;
        case SDL_MOUSEWHEEL: return e.wheel.windowID;
        default: return 0;
    }
}

bool IsKeyboard(const SDL_Event& e) {
    return e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT ||
           e.type == SDL_TEXTEDITING;
}

}  // namespace

bool RunMessageBox(const BoxRequest& request, const std::function<bool(const SDL_Event&)>& other) {
    BoxFont font;
    std::string why;
    if (!font.Open(kFontPx, why)) return FallbackBox(request, why, other);
    const Layout layout = LayOut(request, font.Get());

    // The window goes, and the focus goes back, however the box ends: an
    // error that ends the program may come out of a handler run meanwhile.
    struct BoxWindow {
        SDL_Window* window = nullptr;
        uint32_t previousFocus = 0;
        ~BoxWindow() {
            if (window != nullptr) SDL_DestroyWindow(window);
            // By its id: a handler may have closed that window meanwhile.
            if (SDL_Window* w = previousFocus != 0 ? SDL_GetWindowFromID(previousFocus) : nullptr)
                SDL_SetWindowInputFocus(w);
        }
    } box;
    if (SDL_Window* focus = SDL_GetKeyboardFocus()) box.previousFocus = SDL_GetWindowID(focus);
    box.window = SDL_CreateWindow(request.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  layout.width, layout.height, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP);
    if (box.window == nullptr) return FallbackBox(request, SDL_GetError(), other);
    SDL_Window* const window = box.window;
    SetLegacyTitle(window, request.caption);
    const uint32_t id = SDL_GetWindowID(window);
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    SDL_SetWindowInputFocus(window);
    ++g_boxesShown;
    int pressed = -1;
    Draw(window, layout, font.Get(), pressed);

    bool answered = false, ok = false;
    auto answer = [&](bool value) {
        answered = true;
        ok = value;
    };
    while (!answered) {
        SDL_Event e;
        // Blocks; a broken queue ends the box as Cancel rather than spin.
        if (SDL_WaitEvent(&e) == 0) break;
        if (IsPadEvent(e)) {
            // A pad answers as the keys do: A is Return, B and Start cancel.
            Event pad;
            if (TranslatePad(e, pad) && pad.kind == Event::Kind::KeyDown) {
                if (pad.key == Key::Return) answer(true);
                if (pad.key == Key::Cancel || pad.key == Key::Escape) answer(false);
            }
            continue;
        }
        if (IsKeyboard(e)) {
            if (e.type != SDL_KEYDOWN || e.key.repeat) continue;
            switch (e.key.keysym.sym) {
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                case SDLK_SPACE: answer(true); break;
                case SDLK_ESCAPE: answer(false); break;
                default: break;
            }
            continue;
        }
        if (WindowOf(e) != id) {
            // A click on a game window raises it over the box, and the box
            // is modal: it comes back to the front.
            if (e.type == SDL_MOUSEBUTTONDOWN ||
                (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED))
                SDL_RaiseWindow(window);
            const int shown = g_boxesShown;
            if (!other(e))
                answer(false);
            else if (g_boxesShown != shown)
                Draw(window, layout, font.Get(), pressed);  // a box of a handler's lay over this one
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) Draw(window, layout, font.Get(), pressed);
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) answer(false);
        } else if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
            pressed = ButtonAt(layout, e.button.x, e.button.y);
            Draw(window, layout, font.Get(), pressed);
        } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
            if (pressed >= 0 && ButtonAt(layout, e.button.x, e.button.y) == pressed)
                answer(layout.buttons[pressed].answer);
            pressed = -1;
            if (!answered) Draw(window, layout, font.Get(), pressed);
        }
    }
    return ok;
}

}  // namespace platform::sdl
