// The text window's pixels at every depth: glyphs are white with a black
// copy two pixels right and down, the mask is black under exactly those,
// and the overlay leaves the scene alone wherever the mask is white.
#include <set>

#include "text_fixture.h"

namespace {

using platform::clBlack;
using platform::clWhite;
using platform::Surface;
using texttest::Sjis;

// The parameter is the display's colour depth in bits per pixel, handed over through the fixture's
// display hook.
class TextPixels : public texttest::TextWindow, public ::testing::WithParamInterface<int> {
protected:
    void SetUpDisplay() override { sys.SetDisplay({1024, 768, GetParam(), 60}); }
};

const std::string kLine = Sjis("漢字「かな」。、ＡＢ");

TEST_P(TextPixels, OnePieceGlyphsShadowAndMaskAgreeExactly) {
    Text::FastText = true;  // the whole line as one piece
    ASSERT_TRUE(Text::PrintText(kLine.c_str(), Window()));
    const Surface& layer = Text::TextLayer;
    const Surface& mask = Text::TextMask;
    // A set of coordinates allows the look-up two pixels up and left to run off the surface: at x
    // = 0 it asks for -2, which is simply not found.
    std::set<std::pair<int, int>> glyph;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (layer.ColorAt(x, y) == clWhite) glyph.insert({x, y});
    // Without this an empty layer with an all-white mask would satisfy the whole pixel loop below.
    ASSERT_GT(glyph.size(), 300u) << "the text is drawn";

    const int w = layer.TextWidth(kLine), h = layer.TextHeight(kLine);
    // The part of the window that one piece brings up to date, with right and bottom exclusive.
    // The shadow can reach one column further: if w is 240, the piece ends before x = 246 while a
    // shadow may fall on 246. Such pixels are checked in the layer and mask but not on the window.
    const platform::Rect piece{5, 5, 5 + w + 1, 5 + h + 2};
    int shadowOnly = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool face = glyph.count({x, y}) > 0;
            // A glyph pixel at (10, 10) puts its shadow at (12, 12). Where that is itself a glyph
            // pixel the face wins and stays white.
            const bool shadow = glyph.count({x - 2, y - 2}) > 0;
            ASSERT_EQ(mask.ColorAt(x, y), face || shadow ? clBlack : clWhite) << x << "," << y;
            ASSERT_EQ(layer.ColorAt(x, y), face ? clWhite : clBlack) << x << "," << y;
            shadowOnly += shadow && !face;
            const bool inPiece = x >= piece.Left && x < piece.Right && y >= piece.Top && y < piece.Bottom;
            if (mask.ColorAt(x, y) == clWhite) {
                ASSERT_EQ(Window().ColorAt(x, y), CG::DimBuffer.ColorAt(x, y)) << "scene at " << x << "," << y;
            } else if (inPiece) {
                ASSERT_EQ(Window().ColorAt(x, y), layer.ColorAt(x, y)) << "text at " << x << "," << y;
            }
        }
    EXPECT_GT(shadowOnly, 100) << "a visible black shadow at (+2, +2)";
}

// Pieces drawn one after another can meet at their edges, so this asks for less than the exact
// shadow: colours stay pure black or white, and where the mask is white the layer is black and the
// scene shows through.
TEST_P(TextPixels, TypedPiecesKeepTheOverlayPairing) {
    ASSERT_TRUE(Text::PrintText(kLine.c_str(), Window()));  // a pair every 50 ms
    int text = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const platform::Color m = Text::TextMask.ColorAt(x, y), c = Text::TextLayer.ColorAt(x, y);
            ASSERT_TRUE(m == clBlack || m == clWhite);
            ASSERT_TRUE(c == clBlack || c == clWhite) << "binary glyphs";
            if (m == clWhite) {
                ASSERT_EQ(c, clBlack) << "colour without mask at " << x << "," << y;
                ASSERT_EQ(Window().ColorAt(x, y), CG::DimBuffer.ColorAt(x, y)) << "scene at " << x << "," << y;
            }
            // Both must be white, because a white window pixel alone could belong to the scene.
            text += c == clWhite && Window().ColorAt(x, y) == clWhite;
        }
    EXPECT_GT(text, 300) << "the typed text shows on the window";
}

INSTANTIATE_TEST_SUITE_P(Depth, TextPixels, ::testing::Values(16, 24, 32),
                         [](const auto& info) { return "Bits" + std::to_string(info.param); });

}  // namespace
