#include "menu/menuform.h"

#include "shell/form1.h"

TMenuForm* MenuForm = nullptr;

void TMenuForm::Create() {
    platform::WindowDesc desc;
    desc.title = platform::App::Title;
    desc.width = 1;
    desc.height = 1;
    desc.borderless = true;
    desc.topMost = true;
    desc.visible = false;
    desc.background = platform::RGB(0xF0, 0xF0, 0xF0);
    CreateHandle(desc);
    FormCreate();
}

void TMenuForm::FormCreate() {
    int width = Form1->Canvas().Width();
    platform::Sys().ResizeWindow(Handle(), width, platform::Sys().MenuBarHeight());
    FormPaint();
}

void TMenuForm::FormPaint() {
    platform::Surface& c = Canvas();
    c.brush.SetColor(platform::RGB(0xF0, 0xF0, 0xF0));
    c.FillRect({0, 0, c.Width(), c.Height()});
}

void TMenuForm::Reveal(int left, int top) {
    platform::Sys().MoveWindow(Handle(), left, top);
    platform::Sys().ShowWindow(Handle(), true);
    platform::Sys().RaiseWindow(Handle());
}

void TMenuForm::Hide() { platform::Sys().ShowWindow(Handle(), false); }
