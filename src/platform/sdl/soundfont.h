#pragma once
// Where the General MIDI SoundFont for the synthesizer comes from: the
// files Debian's SoundFont packages install, best first.
#include <string>
#include <vector>

namespace platform::sdl {

// TimGM6mb (package timgm6mb-soundfont) first: it loads in about a tenth
// of a second into some 13 MB, where FluidR3_GM takes most of a second and
// 150 MB. The others serve when it is not installed.
std::vector<std::string> StandardSoundFonts();

// The first candidate that is a readable file; empty when there is none.
std::string FindSoundFont(const std::vector<std::string>& candidates);

}  // namespace platform::sdl
