// "終了", "テキスト高速表示" and "BGM OFF".
#include "menu/menuform.h"
#include "menu/music.h"
#include "menu/sysmenu_state.h"
#include "text/text.h"

void TMenuForm::GameEndClick() {
    if (!platform::App::Confirm("終了してよいですか？")) return;
    if (SysMenu::FullScreenChecked) {
        platform::Sys().SetDisplayMode(SysMenu::SavedDisplayMode);
        SysMenu::FullScreenChecked = false;  // given back: nothing left to restore at the end
    }
    platform::App::Terminate();
}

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
}
