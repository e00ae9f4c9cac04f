#pragma once
// The open drop-down's window: a top-most frameless window under its
// caption that draws the menu's items and hands its mouse events to the
// menu window.
#include "platform/app.h"

class TMenuForm;

class TMenuDropDown : public platform::Form {
public:
    explicit TMenuDropDown(TMenuForm& menu);
    ~TMenuDropDown() override { DestroyHandle(); }

    // Screen position and size of the open drop-down.
    void ShowAt(int left, int top, int width, int height);
    void Hide();

    void FormPaint() override;
    void FormMouseMove(int x, int y) override;
    void FormMouseDown(platform::MouseButton button, int x, int y) override;
    void FormMouseUp(platform::MouseButton button, int x, int y) override;
    void FormClose() override { Hide(); }

private:
    TMenuForm& menu_;
};
