/*
 * Paints the bar and the open drop-down from the state held in TMainMenu, without changing it.
 * Both painters redraw their whole canvas: background first, then highlight, then tick and text,
 * since a later fill would cover what is already there. Positions come from the rectangles and
 * MenuLayout constants that hit-testing also uses, so an item is drawn where the pointer finds it.
 */
#include "menu/menu_draw.h"

#include "platform/app.h"
#include "platform/sjis.h"

namespace MenuDraw {

namespace {
using platform::Color;
using platform::RGB;

constexpr Color kText = RGB(0x00, 0x00, 0x00);
constexpr Color kGreyText = RGB(0x8C, 0x8C, 0x8C);
constexpr Color kHotFill = RGB(0xE5, 0xF1, 0xFB), kHotEdge = RGB(0xCC, 0xE4, 0xF7);
constexpr Color kOpenFill = RGB(0xCC, 0xE8, 0xFF), kOpenEdge = RGB(0x99, 0xD1, 0xFF);
constexpr Color kItemFill = RGB(0x91, 0xC9, 0xF7);
constexpr Color kGreyItemFill = RGB(0xE0, 0xE0, 0xE0);
constexpr Color kDropEdge = RGB(0x97, 0x97, 0x97);
constexpr Color kBarLine = RGB(0xD9, 0xD9, 0xD9);

void Fill(platform::Surface& c, const platform::Rect& r, Color colour) {
    c.brush.SetColor(colour);
    c.FillRect(r);
}

// Right and Bottom are exclusive, so the one-pixel edges lie inside r: for {0, 0, 10, 10} the
// right edge fills x = 9.
void Frame(platform::Surface& c, const platform::Rect& r, Color colour) {
    Fill(c, {r.Left, r.Top, r.Right, r.Top + 1}, colour);
    Fill(c, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, colour);
    Fill(c, {r.Left, r.Top, r.Left + 1, r.Bottom}, colour);
    Fill(c, {r.Right - 1, r.Top, r.Right, r.Bottom}, colour);
}

void Text(platform::Surface& c, int x, int y, const std::string& utf8, Color colour) {
    std::string sjis, why;
    if (!platform::Utf8ToSjis(utf8, sjis, why)) return;  // captions are ours, and all convert
    c.font.Name = MenuLayout::FontName;
    c.font.Height = MenuLayout::FontPx;
    c.font.FixedPitch = true;
    c.font.Bold = false;
    c.font.color = colour;
    // With a clear brush the highlight already filled behind the glyphs stays in view.
    c.brush.style = platform::BrushStyle::Clear;
    c.TextOut(x, y, sjis);
}

// A tick two pixels thick, its foot at (x + 3, y + 8).
void Tick(platform::Surface& c, int x, int y, Color colour) {
    // The short stroke falls from (x, y + 5) to the foot; the second loop climbs from there to (x
    // + 8, y + 2).
    for (int i = 0; i < 4; ++i) {
        c.SetPixel(x + i, y + 5 + i, colour);
        c.SetPixel(x + i, y + 6 + i, colour);
    }
    for (int i = 0; i < 6; ++i) {
        c.SetPixel(x + 3 + i, y + 8 - i - 1, colour);
        c.SetPixel(x + 3 + i, y + 9 - i - 1, colour);
    }
}
}  // namespace

platform::WindowDesc WindowDesc() {
    platform::WindowDesc desc;
    desc.title = platform::App::Title;
    desc.width = 1;
    desc.height = 1;
    desc.borderless = true;
    desc.topMost = true;
    desc.popup = true;
    desc.visible = false;
    desc.background = kMenuBack;
    return desc;
}

void Bar(platform::Surface& canvas, const TMainMenu& menu) {
    const int h = canvas.Height();
    Fill(canvas, {0, 0, canvas.Width(), h}, kMenuBack);
    Fill(canvas, {0, h - 1, canvas.Width(), h}, kBarLine);
    for (int m = 0; m < int(menu.Menus.size()); ++m) {
        // The last row is the bar's line, so captions get h - 1: with h = 23 the 14-pixel text
        // starts at (22 - 14) / 2 = 4.
        const platform::Rect r = menu.CaptionRect(m, h - 1);
        // Open is tested before hot because OpenMenu sets both to the same caption.
        if (m == menu.Open()) {
            Fill(canvas, r, kOpenFill);
            Frame(canvas, r, kOpenEdge);
        } else if (m == menu.Hot()) {
            Fill(canvas, r, kHotFill);
            Frame(canvas, r, kHotEdge);
        }
        Text(canvas, r.Left + MenuLayout::CaptionPad, (h - 1 - MenuLayout::FontPx) / 2, menu.Menus[size_t(m)].Caption,
             kText);
    }
    canvas.Touch();
}

void DropDown(platform::Surface& canvas, const TMainMenu& menu) {
    // A menu must be open: -1 would index outside Menus below.
    const int m = menu.Open();
    Fill(canvas, {0, 0, canvas.Width(), canvas.Height()}, kMenuBack);
    Frame(canvas, {0, 0, canvas.Width(), canvas.Height()}, kDropEdge);
    const auto& items = menu.Menus[size_t(m)].Items;
    for (int i = 0; i < int(items.size()); ++i) {
        const TMenuItem& item = *items[size_t(i)];
        const platform::Rect r = menu.ItemRect(m, i);
        // A disabled item is highlighted too, in grey, since the arrow keys stop on it.
        if (i == menu.Current()) Fill(canvas, r, item.Enabled ? kItemFill : kGreyItemFill);
        const Color colour = item.Enabled ? kText : kGreyText;
        if (item.IsChecked()) Tick(canvas, r.Left + 7, r.Top + 5, colour);
        Text(canvas, r.Left + MenuLayout::CheckColumn, r.Top + (MenuLayout::ItemHeight - MenuLayout::FontPx) / 2,
             item.Caption, colour);
    }
    canvas.Touch();
}

}  // namespace MenuDraw
