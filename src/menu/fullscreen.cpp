// "フルスクリーン": the display itself switches to 640 x 480 at the start-up
// depth, so that the game window fills the screen; switching back gives
// the start-up mode back and puts the window where it was. Also the scan
// for those modes at start-up, and the display given back at the end.
#include "menu/fullscreen.h"

#include "cg/cg.h"
#include "menu/menuform.h"
#include "menu/sysmenu_state.h"
#include "settings/settings.h"
#include "shell/form1.h"

namespace SysMenu {

platform::DisplayMode SavedDisplayMode{};
platform::DisplayMode FullScreenMode{};
bool NoFullScreenMode = true;
int SavedLeft = 0, SavedTop = 0;

void GiveDisplayBack() {
    if (!platform::Sys().SetDisplayMode(SavedDisplayMode)) platform::Sys().LeaveFullScreen();
}

void ScanDisplayModes() {
    SavedDisplayMode = {};
    FullScreenMode = {};
    NoFullScreenMode = true;
    platform::DisplayMode m;
    for (int i = 0; platform::Sys().EnumDisplayMode(i, m); ++i) {
        // The refresh rate is not compared: it rides along with the last match.
        if (m.width == CG::ScreenWidth && m.height == CG::ScreenHeight && m.depth == CG::ScreenDepth)
            SavedDisplayMode = m;
        if (m.width == 640 && m.height == 480 && m.depth == CG::ScreenDepth) {
            NoFullScreenMode = false;
            FullScreenMode = m;
        }
    }
}

void GiveDisplayBackAtExit() {
    if (FullScreenChecked) GiveDisplayBack();
    FullScreenChecked = false;
}

}  // namespace SysMenu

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
    // What the reader has now, a switch that failed included.
    Settings::Chosen.FullScreen = SysMenu::FullScreenChecked;
    Settings::Save();
}
