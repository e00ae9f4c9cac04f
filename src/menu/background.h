#pragma once
// The black backdrop behind the game window. Created first, it is the
// application's main window: closing it ends the program.
#include "platform/app.h"

class TBackGround : public platform::Form {
public:
    void Create();
    void Destroy() { DestroyHandle(); }
    void FormCreate();
    void FormPaint() override;
    // A click on the black around the game gives the backdrop the
    // keyboard; its keys are still the game's, let go (Ctrl) as pressed.
    void FormKeyDown(platform::Key key) override;
    void FormKeyUp(platform::Key key) override;
};

extern TBackGround* BackGround;
