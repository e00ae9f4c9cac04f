#include "text/text.h"

#include "platform/font.h"

namespace Text {

Surface TextLayer, TextMask;
platform::Rect TextArea;
int CursorX = 0, CursorY = 0;
bool FastText = false;
bool TextBusy = false;

void ShutDown() {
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
}  // namespace

void PrefetchTextFont() { platform::PrefetchFont(TextFont()); }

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

void OverlayText(Surface& target, const platform::Rect& r) {
    target.copyMode = platform::CopyMode::SrcAnd;
    target.CopyRect(r, TextMask, r);
    target.copyMode = platform::CopyMode::SrcPaint;
    target.CopyRect(r, TextLayer, r);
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
    TextLayer.brush.SetColor(platform::clBlack);
    TextLayer.FillRect({0, 0, TextLayer.Width(), TextLayer.Height()});
    TextMask.brush.SetColor(platform::clWhite);
    TextMask.FillRect({0, 0, TextMask.Width(), TextMask.Height()});
    // From here on text is drawn with glyph pixels only.
    TextLayer.brush.style = platform::BrushStyle::Clear;
    TextMask.brush.style = platform::BrushStyle::Clear;
}

}  // namespace Text
