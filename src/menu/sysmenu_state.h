#pragma once
// Settings the system menu keeps as the check marks of its items; they
// start unchecked in every run and are stored nowhere.
namespace SysMenu {

// "BGM OFF": while checked, no music is started.
extern bool BGMOFFChecked;

}  // namespace SysMenu
