// The next-line and next-page marks: where they are drawn, that they stay
// in the text surfaces (for repaints and the hide/show toggle) until the
// page is cleared, the click waits around them, and mark files that are
// missing or broken at start-up.
#include "menu/menuform.h"
#include "shell/program.h"
#include "text/select.h"
#include "text_fixture.h"

namespace {

using texttest::Holds;
using texttest::Overlaid;
using texttest::Sjis;

class Marks : public texttest::TextWindow {
protected:
    // The mark pair lies in both surfaces at window (x, y), and on the
    // window, which showed `before`, by the overlay rule.
    void ExpectMarkAt(int x, int y, const platform::Surface& mark, const platform::Surface& mask,
                      const platform::Surface& before, const char* what) {
        EXPECT_TRUE(Holds(Text::TextLayer, x, y, mark)) << what << " in the text layer";
        EXPECT_TRUE(Holds(Text::TextMask, x, y, mask)) << what << " in the text mask";
        EXPECT_TRUE(Overlaid(Window(), before, x, y, mark, mask)) << what << " on the window";
    }
    void ExpectLineMarkAt(int x, int y, const platform::Surface& before, const char* what) {
        ExpectMarkAt(x, y, Text::LineMark, Text::LineMarkMask, before, what);
    }
};

TEST_F(Marks, TheDataSetsMarksKeepTheMaskConvention) {
    for (auto [mark, mask] : {std::pair{&Text::LineMark, &Text::LineMarkMask}, {&Text::PageMark, &Text::PageMarkMask}}) {
        ASSERT_FALSE(mark->Empty());
        ASSERT_GE(mask->Width(), mark->Width());
        ASSERT_GE(mask->Height(), mark->Height());
        int shown = 0;
        for (int y = 0; y < mark->Height(); ++y)
            for (int x = 0; x < mark->Width(); ++x) {
                const platform::Color m = mask->ColorAt(x, y);
                ASSERT_TRUE(m == platform::clBlack || m == platform::clWhite);
                if (m == platform::clWhite) {
                    ASSERT_EQ(mark->ColorAt(x, y), platform::clBlack);
                }
                shown += m == platform::clBlack;
            }
        EXPECT_GT(shown, 40) << "a mark one can see";
    }
}

// The cursor goes to the next line before the wait: it is there while the
// reader looks at the mark, and when the wait ends in a stop.
TEST_F(Marks, TheLineMarkSitsAtTheCursorAndStaysAfterTheClick) {
    struct Case {
        int x, y;
        bool stop = false;
    };
    // The third reaches past the surfaces' corner and is clipped there.
    for (const Case c : {Case{100, 48}, Case{0, 0}, Case{625, 466}, Case{200, 96, true}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << (c.stop ? ", stop" : ""));
        Text::ClearTextLayers();
        CG::ShowDimmed(Window());
        Text::CursorX = c.x;
        Text::CursorY = c.y;
        bool busyDuringWait = true;
        int xDuringWait = -1, yDuringWait = -1;
        At(30, [&] {
            busyDuringWait = Text::TextBusy;
            xDuringWait = Text::CursorX;
            yDuringWait = Text::CursorY;
        });
        if (c.stop)
            StopIn(100);
        else
            LeftClickIn(100);
        EXPECT_EQ(Text::LineMarkWait(Window()), !c.stop);
        EXPECT_FALSE(busyDuringWait) << "the toggle is allowed while the story waits";
        EXPECT_EQ(xDuringWait, 0) << "on the next line during the wait";
        EXPECT_EQ(yDuringWait, c.y + 24);
        EXPECT_TRUE(Text::TextBusy);
        EXPECT_EQ(Text::CursorX, 0);
        EXPECT_EQ(Text::CursorY, c.y + 24);
        ExpectLineMarkAt(5 + c.x, 5 + c.y, CG::DimBuffer, "after the wait");
    }
}

TEST_F(Marks, TwoPassagesOnOnePageKeepBothMarks) {
    Text::FastText = true;  // the marks are the point here, not the cadence
    LeftClickIn(100);
    LeftClickIn(200);
    ASSERT_TRUE(Text::PrintText(Sjis("はじめの一節。").c_str(), Window()));
    const int firstEnd = Text::CursorX;
    const platform::Surface beforeFirst = Window();
    ASSERT_TRUE(Text::LineMarkWait(Window()));
    ASSERT_TRUE(Text::PrintText(Sjis("つぎの一節").c_str(), Window()));
    const int secondEnd = Text::CursorX;
    const platform::Surface beforeSecond = Window();
    ASSERT_TRUE(Text::LineMarkWait(Window()));
    EXPECT_EQ(firstEnd, 7 * 24);
    ExpectLineMarkAt(5 + firstEnd, 5, beforeFirst, "the first mark");
    ExpectLineMarkAt(5 + secondEnd, 5 + 24, beforeSecond, "the second mark");
    EXPECT_EQ(Text::CursorX, 0);
    EXPECT_EQ(Text::CursorY, 48);
}

TEST_F(Marks, AFullPageThenALineWaitStartsTheNewPage) {
    Text::CursorY = 432;
    LeftClickIn(100);
    LeftClickIn(300);
    ASSERT_TRUE(Text::PrintText(Sjis("あ").c_str(), Window()));
    ASSERT_TRUE(Text::LineMarkWait(Window()));
    ExpectLineMarkAt(5, 5, CG::DimBuffer, "the line mark at home");
    EXPECT_EQ(Text::CursorY, 24);
}

TEST_F(Marks, AStopDuringThePageWaitKeepsThePage) {
    Text::FastText = true;
    ASSERT_TRUE(Text::PrintText(Sjis("あい").c_str(), Window()));
    const platform::Surface layerBefore = Text::TextLayer, windowBefore = Window();
    StopIn(100);
    EXPECT_FALSE(Text::PageMarkWait(Window()));
    EXPECT_FALSE(Text::TextBusy);
    EXPECT_EQ(Text::CursorX, 48) << "the cursor stays";
    ExpectMarkAt(5 + 48, 5, Text::PageMark, Text::PageMarkMask, windowBefore, "the page mark");
    EXPECT_TRUE(Holds(Text::TextLayer, 0, 0, [&] {
        platform::Surface text(Text::TextLayer.Depth());
        text.SetSize(5 + 48, 480);  // left of the mark: the typed text, untouched
        text.CopyRect({0, 0, 53, 480}, layerBefore, {0, 0, 53, 480});
        return text;
    }())) << "the page is not cleared";
}

TEST_F(Marks, ARepaintDuringTheWaitBringsBackTextAndMark) {
    Text::FastText = true;
    ASSERT_TRUE(Text::PrintText(Sjis("あい").c_str(), Window()));
    At(50, [&] {
        Window().brush.SetColor(platform::RGB(0, 0, 200));  // covered by another window
        Window().FillRect({0, 0, 640, 480});
    });
    sys.ScheduleIn(60, testutil::Paint(Form1->Handle()));
    LeftClickIn(100);
    ASSERT_TRUE(Text::LineMarkWait(Window()));
    platform::Surface expected = CG::DimBuffer;
    Text::ShowTextLayer(expected);
    EXPECT_TRUE(texttest::SameImage(Window(), expected));
    EXPECT_TRUE(Holds(Text::TextLayer, 5 + 48, 5, Text::LineMark));
}

// Mark files that are missing or broken: all of them said in one box
// before any window opens, one file a line, and on stderr; the program
// goes on, and such a mark draws nothing.
class BrokenMarks : public testutil::Headless {
protected:
    void TearDown() override {
        Program::ShutDownModules();
        Program::DestroyForms();
        testutil::Headless::TearDown();
    }
    // The modules' start-up with the data folder at dir; answers what the
    // marks' start-up said on stderr.
    std::string StartUp() {
        Common::StartUp();
        Common::AppDir = dir.Path();
        CG::StartUp();
        testing::internal::CaptureStderr();
        Text::StartUp();
        const std::string said = testing::internal::GetCapturedStderr();
        Select::StartUp();
        Main::StartUp();
        return said;
    }
    testutil::TempDir dir;
};

uint32_t Gold(int, int) { return platform::RGB(250, 200, 40); }
uint32_t Black(int, int) { return platform::clBlack; }

TEST_F(BrokenMarks, AreReportedAndDrawNothing) {
    dir.Write("NEXTLINE.BTN", testutil::MakeBmp(24, 24, Gold));
    // LINEMASK.BTN is missing.
    dir.Write("NEXTPAGE.BTN", {'B', 'M', 0x10, 0x20, 0x30});
    dir.Write("PAGEMASK.BTN", testutil::MakeBmp(24, 24, Black));

    const std::string said = StartUp();
    const std::string missing = "Can't Open " + dir.Path() + "LINEMASK.BTN";
    const std::string broken = dir.Path() + "NEXTPAGE.BTN: BMP header is cut short";
    ASSERT_EQ(sys.Boxes().size(), 1u);
    EXPECT_EQ(sys.Boxes()[0].text, missing + "\r" + broken);
    EXPECT_EQ(sys.Boxes()[0].kind, platform::MessageKind::Error) << "a file is there but unreadable";
    EXPECT_EQ(said, "kanarie: " + missing + "\n         " + broken + "\n");
    EXPECT_EQ(Text::LineMark.Width(), 24);
    EXPECT_TRUE(Text::LineMarkMask.Empty());
    EXPECT_TRUE(Text::PageMark.Empty());

    Program::CreateForms();  // the title picture is missing here as well: one more box
    EXPECT_TRUE(sys.WindowOf(Form1->Handle()).visible);
    Main::MessageVisible = true;
    const platform::Surface layer = Text::TextLayer, mask = Text::TextMask;
    sys.ScheduleIn(100, testutil::Click(Form1->Handle()));
    EXPECT_TRUE(Text::LineMarkWait(Form1->Canvas()));
    EXPECT_TRUE(texttest::SameImage(Text::TextLayer, layer)) << "a mark without its mask draws nothing";
    EXPECT_TRUE(texttest::SameImage(Text::TextMask, mask));
    Common::AbortRequested = true;  // ends the page wait before a click could clear the page
    EXPECT_FALSE(Text::PageMarkWait(Form1->Canvas()));
    EXPECT_TRUE(texttest::SameImage(Text::TextLayer, layer)) << "a mark that could not be read draws nothing";
    EXPECT_TRUE(texttest::SameImage(Text::TextMask, mask));
}

TEST_F(BrokenMarks, AllFourMissingAreListedInOnePlainBox) {
    const std::string said = StartUp();
    std::string lines;
    for (const char* file : {"NEXTLINE.BTN", "LINEMASK.BTN", "NEXTPAGE.BTN", "PAGEMASK.BTN"})
        lines += (lines.empty() ? "" : "\r") + ("Can't Open " + dir.Path() + file);
    ASSERT_EQ(sys.Boxes().size(), 1u);
    EXPECT_EQ(sys.Boxes()[0].text, lines);
    EXPECT_EQ(sys.Boxes()[0].kind, platform::MessageKind::Information);
    const std::string p = dir.Path();
    EXPECT_EQ(said, "kanarie: Can't Open " + p + "NEXTLINE.BTN\n         Can't Open " + p +
                        "LINEMASK.BTN\n         Can't Open " + p + "NEXTPAGE.BTN\n         Can't Open " + p +
                        "PAGEMASK.BTN\n");
    for (const platform::Surface* mark : {&Text::LineMark, &Text::LineMarkMask, &Text::PageMark, &Text::PageMarkMask})
        EXPECT_TRUE(mark->Empty());
}

}  // namespace
