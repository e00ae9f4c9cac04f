#pragma once
// The game window and the state of the module that owns it.
#include "platform/app.h"

namespace Main {

extern bool MessageVisible;  // the window shows the text over the dimmed scene
extern bool MusicAvailable;  // the title music could be opened at start-up

void StartUp();
void ShutDown();

}  // namespace Main

class TForm1 : public platform::Form {
public:
    static constexpr int ClientWidth = 640;
    static constexpr int ClientHeight = 480;

    // Creates the window and runs FormCreate in full, which centres and
    // shows it once the title is drawn (or Create does, if it failed before).
    void Create();
    void ShowCentred();
    void Destroy() { DestroyHandle(); }

    void FormCreate();
    void FormPaint() override;
    // The menu band at the top edge, the text window's hide/show toggle,
    // click waits and the choice list (mouse.cpp).
    void FormMouseMove(int x, int y) override;
    void FormMouseDown(platform::MouseButton button, int x, int y) override;
    // The keyboard twins of the mouse (keys.cpp): Return, keypad Enter and
    // Space click the left button where the pointer was last seen (the
    // window's centre before that), H the right one; Escape, F10 and Alt
    // alone open the menu.
    void FormKeyDown(platform::Key key) override;
    void FormKeyUp(platform::Key key) override;
    // The wheel away from the reader looks back at a click wait, and pages
    // back in the view; towards them it pages forward (mouse.cpp).
    void FormMouseWheel(int notches) override;
    // The music player's notification: PlayerNotify (menu/player.cpp).
    void MusicNotify() override;
    // The window manager's close (Alt+F4) asks as the menu's quit does:
    // the game window gone with the program still running would leave the
    // reader before a black screen.
    void FormClose() override;

private:
    // The look-back view opened at a click wait, and its keys (keys.cpp).
    void LookBack();
    void LookBackKey(platform::Key key);

    int pointerX_ = ClientWidth / 2, pointerY_ = ClientHeight / 2;
};

extern TForm1* Form1;
