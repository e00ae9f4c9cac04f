/*
 * Holds the text window's surfaces and cursor, and does the drawing that the typing, marks,
 * choices and backlog build on. Text goes into a colour layer and a mask, and OverlayLayers
 * combines the pair with whatever the target shows. SetUpTextWindow must size and clear the pair
 * before anything is drawn into it.
 */
#include "text/text.h"

#include "platform/color.h"
#include "platform/font.h"
#include "text/backlog.h"

namespace Text {

Surface TextLayer, TextMask;
platform::Rect TextArea;
int CursorX = 0, CursorY = 0;
bool FastText = false;
bool TextBusy = false;

void ShutDown() {
    Backlog::Clear();
    TextLayer = Surface();
    TextMask = Surface();
}

namespace {
platform::Font TextFont() {
    platform::Font font;
    font.Name = "ＭＳ 明朝";
    font.Height = LineHeight;
    font.FixedPitch = true;
    font.Bold = true;
    return font;
}

void SetTextFont(Surface& s) { s.font = TextFont(); }

void ClearLayers(Surface& layer, Surface& mask) { ClearLayersIn(layer, mask, {0, 0, layer.Width(), layer.Height()}); }

// The shadow goes first, two pixels right and down, so that the face covers it where they overlap.
void DrawShadowed(Surface& s, std::string_view piece, int x, int y, platform::Color face) {
    s.font.color = platform::clBlack;
    s.TextOut(x + 2, y + 2, piece);
    s.font.color = face;
    s.TextOut(x, y, piece);
}
}  // namespace

// Black in the layer and white in the mask are the neutral values: an overlay of a cleared area
// leaves the target unchanged.
void ClearLayersIn(Surface& layer, Surface& mask, const platform::Rect& r) {
    layer.brush.SetColor(platform::clBlack);
    layer.FillRect(r);
    mask.brush.SetColor(platform::clWhite);
    mask.FillRect(r);
    // From here on text is drawn with glyph pixels only.
    layer.brush.style = platform::BrushStyle::Clear;
    mask.brush.style = platform::BrushStyle::Clear;
}

void MakeLayers(Surface& layer, Surface& mask, int width, int height) {
    if (layer.Width() != width || layer.Height() != height) layer.SetSize(width, height);
    if (mask.Width() != width || mask.Height() != height) mask.SetSize(width, height);
    SetTextFont(layer);
    SetTextFont(mask);
    ClearLayers(layer, mask);
}

// The mask takes face and shadow both in black, so the overlay blanks the scene under each before
// the layer's colours go in.
void DrawPiece(Surface& layer, Surface& mask, std::string_view piece, int x, int y) {
    DrawShadowed(layer, piece, x, y, platform::clWhite);
    DrawShadowed(mask, piece, x, y, platform::clBlack);
}

void PrefetchTextFont() { platform::PrefetchFont(TextFont()); }

// Takes the font from TextLayer, so SetUpTextWindow must have set it first.
void OpenTextFont() { platform::LoadFont(TextLayer.font); }

void SetUpTextWindow(Surface& window) {
    TextLayer = Surface();
    TextLayer.SetSize(window.Width(), window.Height());
    TextMask = Surface();
    TextMask.SetSize(window.Width(), window.Height());
    SetTextFont(TextLayer);
    SetTextFont(TextMask);
    ClearTextLayers();
    SetTextArea({5, 5, 635, 475});
}

void OverlayText(Surface& target, const platform::Rect& r) { OverlayLayers(target, TextLayer, TextMask, r); }

// The order matters: AND with the mask blackens the glyph pixels, then OR adds the layer. A face
// pixel becomes black, then white; a shadow pixel stays black; elsewhere the target AND white, OR
// black, is itself.
void OverlayLayers(Surface& target, const Surface& layer, const Surface& mask, const platform::Rect& r) {
    target.copyMode = platform::CopyMode::SrcAnd;
    target.CopyRect(r, mask, r);
    target.copyMode = platform::CopyMode::SrcPaint;
    target.CopyRect(r, layer, r);
    // Back to plain copying, which other CopyRect calls on the same target count on.
    target.copyMode = platform::CopyMode::SrcCopy;
}

void ShowTextLayer(Surface& window) { OverlayText(window, {0, 0, TextLayer.Width(), TextLayer.Height()}); }

void ResetCursor() { CursorX = CursorY = 0; }
bool CursorAtHome() { return CursorX == 0 && CursorY == 0; }

void NewLine() {
    CursorX = 0;
    CursorY += LineHeight;
}

void SetTextArea(const platform::Rect& r) { TextArea = r; }

void ClearTextLayers() {
    ClearLayers(TextLayer, TextMask);
    // Ends the backlog's page together with the surfaces; otherwise the next piece recorded would
    // join the page just cleared.
    Backlog::PageCleared();
}

}  // namespace Text
