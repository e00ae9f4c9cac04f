/*
 * Shows the open menu's items in a window of its own and passes each mouse event to the menu form
 * with this window's handle, which tells the form what the coordinates are relative to.
 */
#include "menu/dropdown.h"

#include "menu/menu_draw.h"
#include "menu/menuform.h"

TMenuDropDown::TMenuDropDown(TMenuForm& menu) : menu_(menu) {
    CreateHandle(MenuDraw::WindowDesc());
}

void TMenuDropDown::ShowAt(int left, int top, int width, int height) {
    platform::Sys().ResizeWindow(Handle(), width, height);
    platform::Sys().MoveWindow(Handle(), left, top);
    FormPaint();
    platform::Sys().ShowWindow(Handle(), true);
    platform::Sys().RaiseWindow(Handle());
}

void TMenuDropDown::Hide() { platform::Sys().ShowWindow(Handle(), false); }

void TMenuDropDown::FormPaint() {
    // MenuDraw::DropDown indexes Menus with Open(), so a paint with no menu open must draw
    // nothing.
    if (menu_.MainMenu1.Open() >= 0) MenuDraw::DropDown(Canvas(), menu_.MainMenu1);
}

void TMenuDropDown::FormMouseMove(int x, int y) { menu_.PointerMove(Handle(), x, y); }

void TMenuDropDown::FormMouseDown(platform::MouseButton button, int x, int y) {
    menu_.PointerDown(button, Handle(), x, y);
}

void TMenuDropDown::FormMouseUp(platform::MouseButton button, int x, int y) {
    menu_.PointerUp(button, Handle(), x, y);
}
