#pragma once
// The text window: two window-sized surfaces that hold everything written
// on the current page, laid over the scene by an AND of the mask and an OR
// of the colours, so the page can be hidden, shown and repainted at will.
//
// Texts are Shift-JIS byte strings, zero-terminated, walked two bytes at a
// time from the first byte: one character is one pair, whatever its bytes.
#include <string>
#include <string_view>

#include "platform/surface.h"

namespace Text {

using platform::Surface;

extern Surface TextLayer;  // white glyphs with black shadows on black
extern Surface TextMask;   // black under glyphs and shadows, white elsewhere
extern platform::Rect TextArea;
extern int CursorX, CursorY;  // relative to TextArea's top-left
extern bool FastText;         // runs are typed whole, with no delay
extern bool TextBusy;         // a text is being typed: the window cannot be hidden

// The marks shown where the story waits for a click, and their masks.
extern Surface LineMark, LineMarkMask, PageMark, PageMarkMask;

constexpr int LineHeight = 24;
constexpr int PieceDelayMs = 50;  // between two typed pairs

// Flags, and the four mark pictures from the program's folder. A mark
// that cannot be read is reported and then simply not drawn.
void StartUp();
void ShutDown();

void SetUpTextWindow(Surface& window);
// Starts the text window's face being looked up while the program starts;
// OpenTextFont, or the first text measured, takes it (the real program
// only: tests look it up there).
void PrefetchTextFont();
// Opens the face now rather than at the first text, so that a missing
// Japanese font is said while the program starts.
void OpenTextFont();
void ShowTextLayer(Surface& window);
void ResetCursor();
bool CursorAtHome();
void NewLine();
void SetTextArea(const platform::Rect& r);
void ClearTextLayers();

// The overlay of one rectangle of the text surfaces onto a target.
void OverlayText(Surface& target, const platform::Rect& r);
// The same for any pair of a text layer and its mask.
void OverlayLayers(Surface& target, const Surface& layer, const Surface& mask, const platform::Rect& r);
// A pair of text surfaces of the given size in the text window's face,
// cleared (their pixels are kept when they have that size already).
void MakeLayers(Surface& layer, Surface& mask, int width, int height);
// Clears one rectangle of such a pair.
void ClearLayersIn(Surface& layer, Surface& mask, const platform::Rect& r);
// One piece of text with its shadow into a text layer and its mask, the
// top-left of its first cell at (x, y).
void DrawPiece(Surface& layer, Surface& mask, std::string_view piece, int x, int y);

// --- typing -----------------------------------------------------------
// Each answers false when the story must stop.

// One run at the cursor, a pair every PieceDelayMs (the rest at once under
// FastText). The run ends at its first zero byte or its end.
bool TypeRun(std::string_view run, Surface& window);
// A whole text over as many lines and pages as it needs.
bool PrintText(const char* text, Surface& window);
// PrintText, then a line break unless a page turn left the cursor at home.
bool PrintLine(const char* text, Surface& window);

// --- line fitting -----------------------------------------------------
// Opening brackets, which may not end a line, and the closing marks and
// stops, which may not begin one: Shift-JIS pairs, in this order.
extern const std::string_view NotAtLineEnd;
extern const std::string_view NotAtLineStart;

struct FittedRun {
    std::string run;  // the bytes to type on this line (up to the text's end)
    int n = 0;        // bytes of the text the line consumes; even, may be 0
};
// The longest run of whole pairs of `text` that fits the rest of the line,
// with one pair moved at the cut by the line-break rules.
FittedRun FitLine(const char* text);
// n corrected at a cut for width: an opening bracket leaves the line, or a
// closing mark after it hangs at its end.
int ApplyKinsoku(const char* text, int n);
// Whether bytes p and p + 1 (counted from 1) of `bytes` are a pair of `table`.
bool PairInSet(const char* bytes, std::string_view table, int p);

// --- marks ------------------------------------------------------------
// The next-line mark at the cursor, a line break, then a click wait.
bool LineMarkWait(Surface& window);
// The next-page mark at the cursor and a click wait; a click clears the page.
bool PageMarkWait(Surface& window);
// Cursor home, text surfaces cleared, the window back to the dimmed scene.
void ClearPage(Surface& window);

}  // namespace Text
