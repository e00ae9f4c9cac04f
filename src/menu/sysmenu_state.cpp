#include "menu/sysmenu_state.h"

#include "cg/cg.h"

namespace SysMenu {

bool BGMOFFChecked = false;
bool TextFastChecked = false;
bool FullScreenChecked = false;
platform::DisplayMode SavedDisplayMode{};
platform::DisplayMode FullScreenMode{};
bool NoFullScreenMode = true;
int SavedLeft = 0, SavedTop = 0;

void StartUp() {
    BGMOFFChecked = false;
    TextFastChecked = false;
    FullScreenChecked = false;
    SavedLeft = SavedTop = 0;
    ScanDisplayModes();
}

void ShutDown() {
    if (FullScreenChecked) GiveDisplayBack();
    FullScreenChecked = false;
}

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

}  // namespace SysMenu
