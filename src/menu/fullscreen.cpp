// "フルスクリーン": the display itself switches to 640 x 480 at the start-up
// depth, so that the game window fills the screen; switching back gives
// the start-up mode back and puts the window where it was.
#include "menu/menuform.h"
#include "menu/sysmenu_state.h"
#include "shell/form1.h"

void TMenuForm::FullScreenClick() {
    SysMenu::FullScreenChecked = !SysMenu::FullScreenChecked;
    platform::Backend& sys = platform::Sys();
    if (SysMenu::FullScreenChecked) {
        sys.WindowPosition(Form1->Handle(), SysMenu::SavedLeft, SysMenu::SavedTop);
        if (!sys.SetDisplayMode(SysMenu::FullScreenMode)) {
            platform::App::ShowMessage("変更に失敗しました");
            SysMenu::GiveDisplayBack();
            SysMenu::FullScreenChecked = false;
        }
    } else {
        SysMenu::GiveDisplayBack();
        sys.MoveWindow(Form1->Handle(), SysMenu::SavedLeft, SysMenu::SavedTop);
        sys.ResizeWindow(Form1->Handle(), TForm1::ClientWidth, TForm1::ClientHeight);
    }
}
