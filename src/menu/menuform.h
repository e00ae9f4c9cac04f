#pragma once
// The window that holds only the menu bar; hidden until the mouse reaches
// the top edge of the game window.
#include "platform/app.h"

class TMenuForm : public platform::Form {
public:
    void Create();
    void Destroy() { DestroyHandle(); }
    void FormCreate();
    void FormPaint() override;
    // Shown in front with its top-left corner at (left, top) on the screen.
    void Reveal(int left, int top);
    void Hide();

    // "はじめから": the story from its beginning, run to its end inside this
    // call (menu/game_start.cpp). Started from within a running story, it
    // makes that one stop at its pending wait once this run is over.
    void GameStartClick();
};

extern TMenuForm* MenuForm;
