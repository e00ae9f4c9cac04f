#include "menu/sysmenu_state.h"

#include "settings/settings.h"

namespace SysMenu {

bool BGMOFFChecked = false;
bool TextFastChecked = false;
bool FullScreenChecked = false;

void StartUp() {
    BGMOFFChecked = Settings::Chosen.BgmOff;  // full screen comes back once the title is shown
    TextFastChecked = false;
    FullScreenChecked = false;
    SavedLeft = SavedTop = 0;
    ScanDisplayModes();
}

void ShutDown() { GiveDisplayBackAtExit(); }

}  // namespace SysMenu
