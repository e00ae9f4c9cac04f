#include "menu/sysmenu_state.h"

namespace SysMenu {

bool BGMOFFChecked = false;
bool TextFastChecked = false;
bool FullScreenChecked = false;

void StartUp() {
    BGMOFFChecked = false;
    TextFastChecked = false;
    FullScreenChecked = false;
    SavedLeft = SavedTop = 0;
    ScanDisplayModes();
}

void ShutDown() { GiveDisplayBackAtExit(); }

}  // namespace SysMenu
