#pragma once
// The faces behind the Font settings of our surfaces. A face name such as
// "ＭＳ 明朝" is looked up through fontconfig among the Japanese fonts
// installed here (IPA Mincho in practice), opened with SDL_ttf at the cell
// height asked for and drawn with binary glyphs: no antialiasing, so that
// a text mask and its colour image stay exact pixel for pixel.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace platform {

// The glyph pixels of a text: 1 where the glyph is, 0 elsewhere; row 0 is
// the top of the character cell.
struct GlyphBitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> bits;  // width * height, row by row
};

// Opens the face for `font` now, so that a missing Japanese font is said
// at start-up rather than at the first text. False when there is none:
// a message box says so, once for each setting, and from then on texts in
// that font draw nothing and measure zero wide.
bool LoadFont(const Font& font);

// Starts looking `font` up on a thread of its own; the first use of that
// face takes the answer, waiting for it if need be, and says then what
// there is to say. Only one lookup is ever ahead.
void PrefetchFont(const Font& font);

// Pixel extent of UTF-8 text. The width is the sum of the characters'
// advances; a bold font adds the one column that emboldening sets beyond
// the last advance, as the bold text of the classic Windows fonts did. The
// height is the cell height, whatever the text.
int MeasureWidth(const Font& font, const std::string& utf8);
int MeasureHeight(const Font& font);

// The glyphs of UTF-8 text with the first cell's top-left at (0, 0).
// Empty when nothing is drawn (no face, or no glyph pixel at all).
const GlyphBitmap& RenderGlyphs(const Font& font, const std::string& utf8);

// Closes every face and forgets what could not be found, so that the next
// use looks again (tests; the end of the program).
void CloseFonts();

}  // namespace platform
