// Text on our surfaces: Shift-JIS converted at the font's edge, the widths
// the text window lays its lines out by, binary glyphs that stay inside
// what is measured, the two brush styles, and a system without a Japanese
// font.
#include <fontconfig/fontconfig.h>

#include "platform/font.h"
#include "platform/sjis.h"
#include "text_fixture.h"

namespace {

using platform::Surface;
using texttest::Sjis;

TEST(Sjis, ConvertsAtTheFontsEdge) {
    struct Case {
        std::string sjis, utf8;
    };
    const Case cases[] = {
        {"\x82\xa0\x8a\xbf", "あ漢"},
        {"\x81\x60", "～"},  // the Windows table's full-width tilde
        {"  AB", "  AB"},
        {"\xb6\xc5", "ｶﾅ"},  // half-width katakana, one byte each
        {"\x82", "･"},       // a lead byte paired with the terminating zero
        {"\x82\x20", "･ "},  // a lead byte before a byte that cannot follow it
        {"\x80\xa0", "･･"},  // bytes that are no character
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::SjisToUtf8(c.sjis), c.utf8) << c.utf8;
}

class TextFont : public testutil::Headless {
protected:
    void SetUp() override {
        testutil::Headless::SetUp();
        window_.SetSize(640, 480);
        Text::SetUpTextWindow(window_);
    }
    void TearDown() override {
        Text::ShutDown();
        testutil::Headless::TearDown();
    }
    // A surface drawing in the text font.
    Surface Sheet(platform::Color background) {
        Surface s(32);
        s.SetSize(200, 60);
        s.brush.SetColor(background);
        s.FillRect({0, 0, 200, 60});
        s.font = Text::TextLayer.font;
        s.font.color = platform::clWhite;
        s.brush.style = platform::BrushStyle::Clear;
        return s;
    }

private:
    Surface window_;
};

TEST_F(TextFont, WidthsFollowTheCellsAndTheBoldOverhang) {
    struct Case {
        const char* name;
        std::string text;
        int width;
    };
    const Case cases[] = {
        {"OneFullWidth", Sjis("あ"), 25},
        {"TwoFullWidth", Sjis("あい"), 49},
        {"OpeningBracket", Sjis("「"), 25},
        {"TwoSpaces", "  ", 25},
        {"OneHalfWidth", "A", 13},
        {"LoneLeadByte", "\x82", 13},
        {"CharacterThenLoneLeadByte", "\x82\xa0\x82", 37},
        {"Nothing", "", 0},
    };
    EXPECT_TRUE(sys.Boxes().empty()) << "a Japanese font is installed";
    for (const Case& c : cases) {
        EXPECT_EQ(Text::TextLayer.TextWidth(c.text), c.width) << c.name;
        EXPECT_EQ(Text::TextLayer.TextHeight(c.text), 24) << c.name;
    }
    Surface plain = Sheet(platform::clBlack);
    plain.font.Bold = false;
    EXPECT_EQ(plain.TextWidth(Sjis("あい")), 48) << "no overhang without bold";
}

TEST_F(TextFont, GlyphsAreBinaryAndInsideTheMeasuredCells) {
    const std::string texts[] = {Sjis("漢"), Sjis("「あ」"), Sjis("。、"), Sjis("Ｗｇ"), "Ag", "\x82\xa0\x82"};
    for (const std::string& t : texts) {
        Surface s = Sheet(platform::clRed);
        s.TextOut(10, 10, t);
        const int w = s.TextWidth(t), h = s.TextHeight(t);
        int ink = 0;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) {
                const platform::Color c = s.ColorAt(x, y);
                ASSERT_TRUE(c == platform::clRed || c == platform::clWhite) << "only glyph pixels change";
                if (c != platform::clWhite) continue;
                ++ink;
                // A Latin descender may reach into the two rows that the
                // overlay of a piece takes below the cell for the shadow.
                EXPECT_TRUE(x >= 10 && x < 10 + w + 1 && y >= 10 && y < 10 + h + 2)
                    << platform::SjisToUtf8(t) << " at " << x << "," << y;
            }
        EXPECT_GT(ink, 10) << platform::SjisToUtf8(t);
    }
}

TEST_F(TextFont, ASolidBrushFillsTheTextsExtentFirst) {
    Surface s = Sheet(platform::clRed);
    s.brush.SetColor(platform::RGB(0, 0, 255));
    s.TextOut(10, 10, Sjis("あ"));
    int white = 0;
    for (int y = 10; y < 34; ++y)
        for (int x = 10; x < 35; ++x) {
            const platform::Color c = s.ColorAt(x, y);
            ASSERT_TRUE(c == platform::RGB(0, 0, 255) || c == platform::clWhite) << x << "," << y;
            white += c == platform::clWhite;
        }
    EXPECT_GT(white, 20);
    EXPECT_EQ(s.ColorAt(9, 10), platform::clRed);
    EXPECT_EQ(s.ColorAt(35, 20), platform::clRed);
    EXPECT_EQ(s.ColorAt(20, 34), platform::clRed);
}

// fontconfig with no fonts at all, as on a system without any installed.
class NoFonts : public texttest::TextWindow {
protected:
    void SetUp() override {
        saved_ = FcConfigReference(nullptr);
        empty_ = FcConfigCreate();
        FcConfigSetCurrent(empty_);
        platform::CloseFonts();
        texttest::TextWindow::SetUp();
    }
    void TearDown() override {
        texttest::TextWindow::TearDown();
        FcConfigSetCurrent(saved_);
        FcConfigDestroy(saved_);
        FcConfigDestroy(empty_);
        platform::CloseFonts();
    }

private:
    FcConfig* saved_ = nullptr;
    FcConfig* empty_ = nullptr;
};

TEST_F(NoFonts, SaySoOnceAndTheStoryGoesOnWithoutText) {
    ASSERT_EQ(sys.Boxes().size(), 1u);
    EXPECT_NE(sys.Boxes()[0].text.find("fonts-ipafont-mincho"), std::string::npos) << sys.Boxes()[0].text;
    EXPECT_TRUE(sys.WindowOf(Form1->Handle()).visible);

    const platform::Surface layer = Text::TextLayer;
    LeftClickIn(1000);
    EXPECT_TRUE(Text::PrintLine(Sjis("文字のない頁。").c_str(), Window()));
    EXPECT_TRUE(Text::LineMarkWait(Window()));
    EXPECT_EQ(sys.Boxes().size(), 1u) << "said once";
    EXPECT_EQ(Text::TextLayer.TextWidth(Sjis("あ")), 0);
    EXPECT_TRUE(texttest::Holds(Text::TextLayer, 0, 0, [&] {
        Surface left(layer.Depth());  // no text anywhere left of the mark
        left.SetSize(5, 480);
        return left;
    }()));
}

}  // namespace
