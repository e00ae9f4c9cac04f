#pragma once
// The menu bar and its drop-downs as data and state, apart from drawing and
// from any window: the items (caption, enabled, check mark, handler), which
// drop-down is open and which item is highlighted, and the layout that
// hit-testing and drawing share. It behaves as a desktop menu does: hover
// highlights, a click opens, moving along the bar while one is open
// switches menus, a release on an item chooses it, the arrows and Return
// work while one is open, Escape (or a pad's B) or a click elsewhere
// closes it.
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/surface.h"

struct TMenuItem {
    std::string Caption;           // UTF-8
    bool Enabled = true;
    const bool* Checked = nullptr;  // the setting its check mark shows; null: never checked
    std::function<void()> OnClick;
    bool IsChecked() const { return Checked != nullptr && *Checked; }
};

struct TMenu {
    std::string Caption;
    std::vector<TMenuItem*> Items;
};

namespace MenuLayout {
// The menu text: IPA Gothic by its Windows name, fixed pitch, so that a
// caption's width follows from its characters (full-width ones FontPx
// wide, ASCII half that) and hit-testing needs no font.
constexpr const char* FontName = "ＭＳ ゴシック";
constexpr int FontPx = 14;
constexpr int BarLeft = 2;          // the first caption's left edge
constexpr int CaptionPad = 8;       // each side of a caption's text
constexpr int ItemHeight = 22;
constexpr int DropBorder = 2;       // around a drop-down's items
constexpr int CheckColumn = 24;     // left of an item's text, where its mark goes
constexpr int ItemRightPad = 24;
constexpr int DropMinWidth = 120;
int TextWidth(const std::string& utf8);
}  // namespace MenuLayout

class TMainMenu {
public:
    std::vector<TMenu> Menus;

    // --- layout ---------------------------------------------------------
    // The caption of menu m on the bar, in bar coordinates.
    platform::Rect CaptionRect(int m, int barHeight) const;
    // Menu m's drop-down: its size, and where it hangs (bar coordinates of
    // its top-left corner: under its caption).
    int DropWidth(int m) const;
    int DropHeight(int m) const;
    // Item i's rectangle inside the drop-down.
    platform::Rect ItemRect(int m, int i) const;
    // The menu whose caption holds bar x (any y of the bar), or -1.
    int MenuAt(int x, int barHeight) const;
    // The item of the open drop-down at (x, y) inside it, or -1.
    int ItemAt(int x, int y) const;

    // --- state ------------------------------------------------------------
    int Open() const { return open_; }       // the open drop-down, or -1
    int Hot() const { return hot_; }         // the highlighted caption, or -1
    int Current() const { return item_; }    // the highlighted item, or -1

    // Each answers whether anything shown changed. `chosen` receives an
    // item chosen by the event; the caller closes the menu's windows and
    // then runs it, so that its handler runs with the menu closed.
    bool BarMove(int x, int barHeight);
    bool BarLeave();
    bool BarPress(int x, int barHeight);
    bool DropMove(int x, int y);
    bool DropRelease(int x, int y, TMenuItem*& chosen);
    bool Key(platform::Key key, TMenuItem*& chosen);
    // Opens menu m with nothing highlighted (or its first item, from the
    // keyboard).
    void OpenMenu(int m, bool fromKeyboard = false);
    void Close();

private:
    int open_ = -1, hot_ = -1, item_ = -1;
};
