// "終了": the quit, once the reader says OK, with the display given back
// first when full screen is on.
#include "menu/menuform.h"
#include "menu/sysmenu_state.h"

void TMenuForm::GameEndClick() {
    if (!platform::App::Confirm("終了してよいですか？")) return;
    if (SysMenu::FullScreenChecked) {
        platform::Sys().SetDisplayMode(SysMenu::SavedDisplayMode);
        SysMenu::FullScreenChecked = false;  // given back: nothing left to restore at the end
    }
    platform::App::Terminate();
}
