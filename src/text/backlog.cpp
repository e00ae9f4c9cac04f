#include "text/backlog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cg/cg.h"
#include "text/text.h"

namespace Backlog {

namespace {

struct Piece {
    int x, y;
    std::string bytes;  // Shift-JIS, as typed
};
using Page = std::vector<Piece>;

std::vector<Page> g_pages;  // the current page last; empty until text is typed
bool g_pageOpen = false;    // the last page is still being written

// The view: the page on show, the window as it was, and the page drawn
// into text surfaces of its own (the story's stay as they are).
bool g_viewing = false;
int g_shown = 0;
platform::Surface g_saved, g_layer, g_mask;
// The part of the view's surfaces the page drawn last may cover: only it
// is cleared for the next page and laid over the scene, since a page turn
// must fit in a frame and the rest of the surfaces is empty.
platform::Rect g_drawn{0, 0, 0, 0};

// Where a piece may leave pixels: its cells with the bold overhang and
// the shadow, without measuring it.
platform::Rect PieceBounds(const Piece& p) {
    const int cells = int(p.bytes.size() + 1) / 2;
    return {p.x, p.y, p.x + cells * Text::LineHeight + 4, p.y + Text::LineHeight + 4};
}

void Show(platform::Surface& window) {
    if (g_layer.Width() != window.Width() || g_layer.Height() != window.Height())
        Text::MakeLayers(g_layer, g_mask, window.Width(), window.Height());
    else
        Text::ClearLayersIn(g_layer, g_mask, g_drawn);
    g_drawn = {0, 0, 0, 0};
    for (const Piece& p : g_pages[size_t(g_shown)]) {
        Text::DrawPiece(g_layer, g_mask, p.bytes, p.x, p.y);
        const platform::Rect r = PieceBounds(p);
        g_drawn = g_drawn.Width() <= 0 ? r
                                       : platform::Rect{std::min(g_drawn.Left, r.Left), std::min(g_drawn.Top, r.Top),
                                                        std::max(g_drawn.Right, r.Right), std::max(g_drawn.Bottom, r.Bottom)};
    }
    g_drawn = {std::max(0, g_drawn.Left), std::max(0, g_drawn.Top), std::min(window.Width(), g_drawn.Right),
               std::min(window.Height(), g_drawn.Bottom)};
    CG::ShowDimmed(window);
    if (g_drawn.Width() > 0 && g_drawn.Height() > 0) Text::OverlayLayers(window, g_layer, g_mask, g_drawn);
}

}  // namespace

void Clear() {
    g_pages.clear();
    g_pageOpen = false;
    g_viewing = false;
    g_saved = g_layer = g_mask = platform::Surface();
    g_drawn = {0, 0, 0, 0};
}

void Record(std::string_view piece, int x, int y) {
    if (!g_pageOpen) g_pages.emplace_back();
    g_pageOpen = true;
    g_pages.back().push_back({x, y, std::string(piece)});
}

void PageCleared() { g_pageOpen = false; }

int Pages() { return int(g_pages.size()); }

std::string PageText(int i) {
    std::string text;
    for (const Piece& p : g_pages.at(size_t(i))) text += p.bytes;
    return text;
}

void DrawPage(int i, platform::Surface& layer, platform::Surface& mask, int width, int height) {
    Text::MakeLayers(layer, mask, width, height);
    for (const Piece& p : g_pages.at(size_t(i))) Text::DrawPiece(layer, mask, p.bytes, p.x, p.y);
}

bool Viewing() { return g_viewing; }

int PageShown() { return g_shown; }

bool Open(platform::Surface& window) {
    if (g_viewing) return true;
    if (g_pages.empty()) return false;
    g_saved = window;
    g_viewing = true;
    g_shown = std::max(0, Pages() - 2);
    Show(window);
    return true;
}

void Back(platform::Surface& window) {
    if (!g_viewing || g_shown == 0) return;
    --g_shown;
    Show(window);
}

void Forward(platform::Surface& window) {
    if (!g_viewing) return;
    if (g_shown + 1 >= Pages()) return Close(window);
    ++g_shown;
    Show(window);
}

void Close(platform::Surface& window) {
    if (!g_viewing) return;
    g_viewing = false;
    window.CopyRect({0, 0, window.Width(), window.Height()}, g_saved, {0, 0, g_saved.Width(), g_saved.Height()});
    g_saved = g_layer = g_mask = platform::Surface();
    g_drawn = {0, 0, 0, 0};
}

void Repaint(platform::Surface& window) {
    if (g_viewing) Show(window);
}

}  // namespace Backlog
