#include "menu/sysmenu_state.h"

namespace SysMenu {

bool BGMOFFChecked = false;

}  // namespace SysMenu
