#pragma once
// The text window: two window-sized surfaces that hold everything written
// on the current page, laid over the scene by an AND of the mask and an OR
// of the colours, so the page can be hidden, shown and repainted at will.
#include "platform/surface.h"

namespace Text {

using platform::Surface;

extern Surface TextLayer;  // white glyphs with black shadows on black
extern Surface TextMask;   // black under glyphs and shadows, white elsewhere
extern platform::Rect TextArea;
extern int CursorX, CursorY;  // relative to TextArea's top-left
extern bool FastText;
extern bool TextBusy;

constexpr int LineHeight = 24;

void StartUp();
void ShutDown();

void SetUpTextWindow(Surface& window);
void ShowTextLayer(Surface& window);
void ResetCursor();
bool CursorAtHome();
void NewLine();
void SetTextArea(const platform::Rect& r);
void ClearTextLayers();

// The overlay of one rectangle of the text surfaces onto a target.
void OverlayText(Surface& target, const platform::Rect& r);

}  // namespace Text
