#pragma once
// What the reader chose, kept from one run to the next: music off, full
// screen and auto, as lines "key=value" in $XDG_CONFIG_HOME/kanarie/settings.
// Only the handlers the reader uses change a choice (and write the file);
// the check marks follow the choices, but also what the program does by
// itself (a display given back, no music device), which is no choice.
#include <string>

namespace Settings {

struct Choices {
    bool BgmOff = false;
    bool FullScreen = false;
    bool Auto = false;
};
extern Choices Chosen;

// Reads the file: a missing one leaves every choice off; a line that cannot
// be read is passed over with one line on stderr. Never a box.
void StartUp();
void ShutDown();

// The choices as the file holds them, and back; Parse says each line it
// passes over through `complain`.
std::string Format(const Choices& c);
Choices Parse(const std::string& text, void (*complain)(const std::string& why));

// Writes the file after a choice changed. A folder that cannot be written
// costs only the memory of it: one line on stderr, and the game goes on.
void Save();

}  // namespace Settings
