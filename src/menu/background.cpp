/*
 * Puts up a black borderless window of CG::ScreenWidth by CG::ScreenHeight at the top-left corner
 * and passes its keys on to Form1. Create makes the window hidden at 1 x 1, FormCreate then
 * places, sizes and paints it, and it is shown last, already black and at full size.
 */
#include "menu/background.h"

#include "cg/cg.h"
#include "shell/form1.h"

TBackGround* BackGround = nullptr;

void TBackGround::Create() {
    platform::WindowDesc desc;
    desc.title = platform::App::Title;
    desc.width = 1;
    desc.height = 1;
    desc.borderless = true;
    desc.topMost = false;
    desc.visible = false;
    desc.background = platform::clBlack;
    desc.solid = true;  // a black screen behind the game and nothing else
    CreateHandle(desc);
    FormCreate();
    platform::Sys().ShowWindow(Handle(), true);
}

void TBackGround::FormCreate() {
    platform::Sys().MoveWindow(Handle(), 0, 0);
    platform::Sys().ResizeWindow(Handle(), CG::ScreenWidth, CG::ScreenHeight);
    FormPaint();
}

void TBackGround::FormKeyDown(platform::Key key) {
    // Form1 can still be null while the backdrop exists; the key is then dropped.
    if (Form1 != nullptr) Form1->FormKeyDown(key);
}

void TBackGround::FormKeyUp(platform::Key key) {
    if (Form1 != nullptr) Form1->FormKeyUp(key);
}

void TBackGround::FormPaint() {
    platform::Surface& c = Canvas();
    c.brush.SetColor(platform::clBlack);
    c.FillRect({0, 0, c.Width(), c.Height()});
}
