#pragma once
// The scenario steps a story is written in: each combines pictures,
// sprites, the text window and the music into one thing a story author
// thinks in, draws on the game window and answers true to go on, false
// when the story must stop.
#include <string>

namespace Main {

// The sprite CHR\<name> with its mask, revealed band by band at (x, 0).
// "sara.chr" (exactly so) takes CHR\saramsk.chr, every other sprite
// CHR\htmmsk.chr. The window is left showing the plain scene.
bool ShowCharacter(int x, const std::string& name);
// BG\<name> wiped in over the whole scene; the plain scene is left showing.
bool ChangeBackground(const std::string& name);
// Out to white (black), EVENT\<name> in from white (black), and the text
// window drawn again over it; false at the first link that fails.
bool EventViaWhite(const std::string& name);
bool EventViaBlack(const std::string& name);
// The end of a line the reader confirms: the next-line mark and a click
// wait, or under fast text only a line break.
bool LineWait();
// The dimmed scene with the text window over it; always true.
bool RedrawScene();

}  // namespace Main
