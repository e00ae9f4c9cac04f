/*
 * Turns pointer and key events into changes of three indexes: the open menu, the lit caption and
 * the highlighted item, with -1 for none. The layout functions work out each rectangle afresh from
 * the captions and constants, and the event functions use them to find what lies under the
 * pointer. Opening a menu sets all three indexes together; closing resets the open menu and the
 * item but leaves the caption lit, for the caller to settle.
 */
#include "menu/menu_model.h"

#include <algorithm>

namespace MenuLayout {

int TextWidth(const std::string& utf8) {
    int w = 0;
    // Continuation bytes (10xxxxxx) add nothing, so a character counts once: "ロード" gives 3 * 14 =
    // 42, "BGM OFF" 7 * 7 = 49.
    for (unsigned char c : utf8) {
        if (c < 0x80)
            w += FontPx / 2;
        else if ((c & 0xC0) != 0x80)
            w += FontPx;  // the lead byte of a full-width character
    }
    return w;
}

}  // namespace MenuLayout

using namespace MenuLayout;

// Captions stand edge to edge, so the left edge is the sum of the widths before it: "ゲーム" spans 2
// to 60 and "設定" after it 60 to 104.
platform::Rect TMainMenu::CaptionRect(int m, int barHeight) const {
    int left = BarLeft;
    for (int i = 0; i < m; ++i) left += TextWidth(Menus[size_t(i)].Caption) + 2 * CaptionPad;
    return {left, 0, left + TextWidth(Menus[size_t(m)].Caption) + 2 * CaptionPad, barHeight};
}

int TMainMenu::DropWidth(int m) const {
    int widest = 0;
    for (const TMenuItem* item : Menus[size_t(m)].Items) widest = std::max(widest, TextWidth(item->Caption));
    // A widest caption of eight full-width characters gives 4 + 24 + 112 + 24 = 164.
    return std::max(DropMinWidth, 2 * DropBorder + CheckColumn + widest + ItemRightPad);
}

int TMainMenu::DropHeight(int m) const { return 2 * DropBorder + ItemHeight * int(Menus[size_t(m)].Items.size()); }

platform::Rect TMainMenu::ItemRect(int m, int i) const {
    const int top = DropBorder + i * ItemHeight;
    return {DropBorder, top, DropWidth(m) - DropBorder, top + ItemHeight};
}

int TMainMenu::MenuAt(int x, int barHeight) const {
    for (int m = 0; m < int(Menus.size()); ++m) {
        const platform::Rect r = CaptionRect(m, barHeight);
        if (x >= r.Left && x < r.Right) return m;
    }
    return -1;
}

int TMainMenu::ItemAt(int x, int y) const {
    if (open_ < 0) return -1;
    for (int i = 0; i < int(Menus[size_t(open_)].Items.size()); ++i) {
        const platform::Rect r = ItemRect(open_, i);
        if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return i;
    }
    return -1;
}

bool TMainMenu::BarMove(int x, int barHeight) {
    const int m = MenuAt(x, barHeight);
    if (open_ >= 0) {
        // Sliding along the bar with a drop-down open opens the one under the pointer.
        if (m < 0 || m == open_) return false;
        OpenMenu(m);
        return true;
    }
    if (m == hot_) return false;
    hot_ = m;
    return true;
}

bool TMainMenu::BarLeave() {
    // While a drop-down is open its caption stays lit, wherever the pointer goes.
    if (open_ >= 0 || hot_ < 0) return false;
    hot_ = -1;
    return true;
}

bool TMainMenu::BarPress(int x, int barHeight) {
    const int m = MenuAt(x, barHeight);
    if (m < 0 || m == open_) {
        // A second click on the open menu's caption, or on the bar beside
        // the captions, closes it.
        const bool was = open_ >= 0;
        Close();
        hot_ = m;
        return was;
    }
    OpenMenu(m);
    return true;
}

bool TMainMenu::DropMove(int x, int y) {
    const int i = ItemAt(x, y);
    if (i == item_) return false;
    item_ = i;
    return true;
}

bool TMainMenu::DropRelease(int x, int y, TMenuItem*& chosen) {
    chosen = nullptr;
    const int i = ItemAt(x, y);
    if (i < 0) return false;
    // Looked up before Close, which resets open_.
    TMenuItem* item = Menus[size_t(open_)].Items[size_t(i)];
    if (!item->Enabled) return false;  // a greyed item cannot be chosen; the menu stays open
    chosen = item;
    Close();
    return true;
}

bool TMainMenu::Key(platform::Key key, TMenuItem*& chosen) {
    using platform::Key;
    chosen = nullptr;
    if (open_ < 0) return false;
    const int count = int(Menus[size_t(open_)].Items.size());
    const int menus = int(Menus.size());
    switch (key) {
        case Key::Escape:
        case Key::Cancel: Close(); return true;
        // With nothing highlighted (-1), Down lands on the first item and Up on the last.
        case Key::Down: item_ = (item_ + 1) % count; return true;
        case Key::Up: item_ = item_ <= 0 ? count - 1 : item_ - 1; return true;
        // Adding `menus` keeps the left operand of % from going negative: from menu 0 of 2, (0 + 2
        // - 1) % 2 = 1.
        case Key::Left: OpenMenu((open_ + menus - 1) % menus, true); return true;
        case Key::Right: OpenMenu((open_ + 1) % menus, true); return true;
        case Key::Return:
        case Key::KeypadEnter: {
            if (item_ < 0 || !Menus[size_t(open_)].Items[size_t(item_)]->Enabled) return false;
            chosen = Menus[size_t(open_)].Items[size_t(item_)];
            Close();
            return true;
        }
        default: return false;
    }
}

void TMainMenu::OpenMenu(int m, bool fromKeyboard) {
    open_ = m;
    hot_ = m;
    item_ = fromKeyboard ? 0 : -1;
}

void TMainMenu::Close() {
    open_ = -1;
    item_ = -1;
}
