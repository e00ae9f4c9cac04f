#pragma once
// Background music: one piece from "music\" at a time, repeating from its
// start whenever it ends, silent while the menu's BGM OFF is checked, and
// absent for the whole run when the title piece cannot be opened at
// start-up (Main::MusicAvailable false).
#include <string>

#include "menu/player.h"

namespace Main {

// The main window's music player.
extern MediaPlayer Player;

// The last step of the main window's creation: opens the title piece and
// plays it, or shows why it cannot and leaves the run without music.
void SetUpMusic();
// Switches to music\<name>. False (after a message) when the file is
// missing; the music that was playing is closed by then. A file that
// exists but cannot be opened raises the player's error.
bool ChangeMusic(const std::string& name);

}  // namespace Main

// The player's module: a closed player at start, released at the end.
namespace Music {

void StartUp();
void ShutDown();

}  // namespace Music
