// The items of "設定" but full screen: "テキスト高速表示" and "BGM OFF".
#include "menu/menuform.h"
#include "menu/music.h"
#include "menu/sysmenu_state.h"
#include "settings/settings.h"
#include "text/text.h"

void TMenuForm::TextFastClick() {
    // Flipped, not copied: the mark and the flag start equal and stay so.
    SysMenu::TextFastChecked = !SysMenu::TextFastChecked;
    Text::FastText = !Text::FastText;
}

void TMenuForm::BGMOFFClick() {
    SysMenu::BGMOFFChecked = !SysMenu::BGMOFFChecked;
    // What the player is doing decides, not the new mark; in use the two
    // agree. Without an open piece the player raises its missing-device error.
    if (Main::Player.Mode() == platform::MidiMode::Playing) {
        Main::Player.Stop();
        Main::Player.Rewind();
    } else {
        Main::Player.Play();
    }
    Settings::Chosen.BgmOff = SysMenu::BGMOFFChecked;
    Settings::Save();
}
