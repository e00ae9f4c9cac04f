// The picture layer and the spine around it, on the headless backend at
// each display depth: start-up, loading, presenting, dimming, repainting.
#include "cg/cg.h"
#include "harness.h"
#include "platform/error.h"
#include "menu/background.h"
#include "menu/menuform.h"
#include "platform/files.h"
#include "platform/picture.h"
#include "shell/common.h"
#include "shell/form1.h"
#include "text/text.h"

namespace {

using platform::Surface;

// Rows are compared over their whole stride, so padding bytes at a row's end count as well. Size
// and depth are checked first, because the loop uses a's height and stride for both surfaces and
// would read wrong bytes from a b of another shape.
bool SamePixels(const Surface& a, const Surface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.Depth() != b.Depth()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.Row(y), b.Row(y), size_t(a.Stride())) != 0) return false;
    return true;
}

uint32_t White(int, int) { return platform::clWhite; }
// A mid grey rather than black, so that its dimmed copy differs from the original and the two can
// be told apart.
uint32_t Gray(int, int) { return platform::RGB(0x80, 0x80, 0x80); }
// A sprite: a red square in the left half of a 16 x 16 picture; its mask.
uint32_t SpriteColor(int x, int) { return x < 8 ? platform::clRed : platform::clBlack; }
// Black lets the sprite through and white keeps the scene, so columns 0 to 7 draw red and columns
// 8 to 15 stay transparent.
uint32_t SpriteMask(int x, int) { return x < 8 ? platform::clBlack : platform::clWhite; }

// The parameter is the display depth in bits; every TEST_P below runs once for each depth listed
// at the instantiation.
class Picture : public testutil::Started, public ::testing::WithParamInterface<int> {
protected:
    // The screen is larger than the 640 x 480 window both ways, so centring gives offsets that
    // cannot be mistaken for a corner: 192 across and 144 down.
    void SetUpDisplay() override { sys.SetDisplay({1024, 768, GetParam(), 60}); }
    Surface& Window() { return Form1->Canvas(); }
    std::string Title() { return Common::DataPath("EVENT\\start.eve"); }
};

TEST_P(Picture, StartUpShowsTheTitlePictureInTheCentredWindow) {
    // Decoded here at the display's depth, separately from the program's own load, because
    // SamePixels rejects surfaces of different depths.
    Surface title(GetParam());
    platform::LoadJpegFile(platform::ResolvePath(Title()), title);
    ASSERT_EQ(title.Width(), 640);
    EXPECT_TRUE(SamePixels(Window(), title)) << "the window shows the title at full brightness";
    EXPECT_TRUE(SamePixels(CG::BackBuffer, title));
    EXPECT_TRUE(SamePixels(CG::LoadBuffer, title)) << "the title is the picture loaded last";
    EXPECT_EQ(CG::ScreenDepth, GetParam());
    EXPECT_FALSE(Main::MessageVisible);
    EXPECT_TRUE(sys.Boxes().empty());

    auto& form = sys.WindowOf(Form1->Handle());
    EXPECT_TRUE(form.visible);
    EXPECT_TRUE(form.desc.topMost);
    EXPECT_TRUE(form.desc.borderless);
    EXPECT_EQ(form.desc.left, (1024 - 640) / 2);
    EXPECT_EQ(form.desc.top, (768 - 480) / 2);
    EXPECT_EQ(Window().Width(), 640);
    EXPECT_EQ(Window().Height(), 480);

    // The backdrop came first, covers the screen in black and is the main window.
    auto& back = sys.WindowOf(BackGround->Handle());
    // Creation order is read from the handle values, which works only while the headless backend
    // hands out rising handles: backdrop, then form, then menu.
    EXPECT_LT(BackGround->Handle(), Form1->Handle());
    EXPECT_LT(Form1->Handle(), MenuForm->Handle());
    EXPECT_EQ(platform::App::MainForm(), BackGround);
    EXPECT_TRUE(back.visible);
    EXPECT_FALSE(back.desc.topMost);
    EXPECT_EQ(back.canvas.Width(), 1024);
    EXPECT_EQ(back.canvas.Height(), 768);
    EXPECT_EQ(back.canvas.ColorAt(1023, 767), platform::clBlack);

    auto& menu = sys.WindowOf(MenuForm->Handle());
    EXPECT_FALSE(menu.visible);
    EXPECT_EQ(menu.canvas.Width(), 640);
    EXPECT_EQ(menu.canvas.Height(), sys.MenuBarHeight());

    // The text surfaces start clear.
    EXPECT_EQ(Text::TextLayer.ColorAt(320, 240), platform::clBlack);
    // A black layer under a white mask means no text: white mask pixels let the scene show.
    EXPECT_EQ(Text::TextMask.ColorAt(320, 240), platform::clWhite);
}

TEST_P(Picture, DimmingHalvesEveryChannel) {
    testutil::TempDir dir;
    ASSERT_TRUE(CG::LoadSprite(dir.Write("white.chr", testutil::MakeBmp(640, 480, White))));
    CG::PresentLoaded(Window());
    // The raw bytes are read instead of ColorAt, so the stored format is checked too, including
    // the spare byte at 32 bits.
    const uint8_t* p = CG::DimBuffer.Row(100) + 100 * CG::DimBuffer.BytesPerPixel();
    if (GetParam() == 16) {
        // White is 31 in each 5-bit channel and halves to 15, rounding down. The word is 0x3DEF,
        // stored low byte first.
        EXPECT_EQ(p[0] | (p[1] << 8), (15 << 10) | (15 << 5) | 15);
    } else {
        // 255 halves to 127, again rounding down.
        EXPECT_EQ(p[0], 127);
        EXPECT_EQ(p[1], 127);
        EXPECT_EQ(p[2], 127);
        if (GetParam() == 32) {
            EXPECT_EQ(p[3], 0);
        }
    }
    EXPECT_EQ(Window().ColorAt(100, 100), platform::clWhite) << "the window shows full brightness";
}

TEST_P(Picture, RepaintShowsTheSceneOrTheMessageWindow) {
    // A scene, then text: a white square with its black mask.
    testutil::TempDir dir;
    ASSERT_TRUE(CG::LoadSprite(dir.Write("gray.chr", testutil::MakeBmp(640, 480, Gray))));
    CG::PresentLoaded(Window());
    // Text needs both surfaces: the colour in the layer and black in the mask at the same place.
    // The square covers 10 to 19 both ways, so (15, 15) below lies in the text and (30, 30)
    // outside it.
    Text::TextLayer.brush.SetColor(platform::clWhite);
    Text::TextLayer.FillRect({10, 10, 20, 20});
    Text::TextMask.brush.SetColor(platform::clBlack);
    Text::TextMask.FillRect({10, 10, 20, 20});

    // The red fill makes any pixel the handler fails to redraw stand out. The paint goes through
    // the queue, so the form's own handler does the drawing.
    auto repaint = [&] {
        Window().brush.SetColor(platform::clRed);  // as if covered
        Window().FillRect({0, 0, 640, 480});
        sys.Push(testutil::Paint(Form1->Handle()));
        Common::PumpMessages();
    };
    repaint();
    EXPECT_TRUE(SamePixels(Window(), CG::BackBuffer));

    Main::MessageVisible = true;
    repaint();
    EXPECT_EQ(Window().ColorAt(15, 15), platform::clWhite) << "text over the dimmed scene";
    EXPECT_EQ(Window().ColorAt(30, 30), CG::DimBuffer.ColorAt(30, 30));
    // Guards the check before it: were the dimmed and full scenes equal here, matching DimBuffer
    // would prove nothing.
    EXPECT_NE(Window().ColorAt(30, 30), CG::BackBuffer.ColorAt(30, 30));
}

TEST_P(Picture, MissingFilesAreReportedAndLeaveTheSurfaceAlone) {
    testutil::TempDir dir;
    // Both buffers get known contents first, so a failed load that cleared or resized either one
    // would show in the comparisons at the end.
    ASSERT_TRUE(CG::LoadSprite(dir.Write("a.chr", testutil::MakeBmp(32, 48, SpriteColor))));
    ASSERT_TRUE(CG::LoadSpriteMask(dir.Write("m.chr", testutil::MakeBmp(32, 48, SpriteMask))));
    const Surface before = CG::LoadBuffer;
    const Surface maskBefore = CG::MaskBuffer;

    struct Case {
        bool (*load)(const std::string&);
        const char* name;
    };
    const Case cases[] = {{CG::LoadPicture, "BG\\none.bg"},
                          {CG::LoadSprite, "CHR\\none.chr"},
                          {CG::LoadSpriteMask, "CHR\\nonemsk.chr"}};
    for (const Case& c : cases) {
        const std::string path = dir.Path() + c.name;
        // Boxes pile up over the cases, so each case counts from where the last one stopped.
        const size_t boxes = sys.Boxes().size();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(c.load(path));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "kanarie: Can't Open " + path + "\n");
        ASSERT_EQ(sys.Boxes().size(), boxes + 1);
        EXPECT_EQ(sys.Boxes().back().text, "Can't Open " + path);
        EXPECT_EQ(sys.Boxes().back().caption, "カナリエ");
    }
    EXPECT_TRUE(SamePixels(CG::LoadBuffer, before));
    EXPECT_TRUE(SamePixels(CG::MaskBuffer, maskBefore));
    CG::PresentLoaded(Window());  // the previous picture comes back
    // LoadBuffer still holds the 32 x 48 sprite, and x = 2 falls in its red half.
    EXPECT_EQ(Window().ColorAt(2, 2), platform::clRed);
}

TEST_P(Picture, LoadBufferTakesTheSizeOfWhatWasLoadedLast) {
    testutil::TempDir dir;
    // Small, large, then small again, so the buffer has to shrink as well as grow.
    const std::string sprite = dir.Write("s.chr", testutil::MakeBmp(32, 48, SpriteColor));
    ASSERT_TRUE(CG::LoadSprite(sprite));
    EXPECT_EQ(CG::LoadBuffer.Width(), 32);
    EXPECT_EQ(CG::LoadBuffer.Height(), 48);
    ASSERT_TRUE(CG::LoadPicture(Title()));
    EXPECT_EQ(CG::LoadBuffer.Width(), 640);
    EXPECT_EQ(CG::LoadBuffer.Height(), 480);
    ASSERT_TRUE(CG::LoadSprite(sprite));
    EXPECT_EQ(CG::LoadBuffer.Width(), 32);
    EXPECT_EQ(CG::LoadBuffer.Depth(), GetParam());

    // Names are matched whatever their letter case.
    EXPECT_TRUE(CG::LoadPicture(Common::DataPath("event\\START.EVE")));
}

TEST_P(Picture, ASmallPictureCoversOnlyTheTopLeft) {
    testutil::TempDir dir;
    const Surface old = CG::BackBuffer;
    ASSERT_TRUE(CG::LoadSprite(dir.Write("w.chr", testutil::MakeBmp(320, 240, White))));
    CG::PresentLoaded(Window());
    // The picture covers x 0 to 319 and y 0 to 239: this is its last pixel, and (320, 240) is the
    // first one diagonally outside.
    EXPECT_EQ(CG::BackBuffer.ColorAt(319, 239), platform::clWhite);
    EXPECT_EQ(CG::BackBuffer.ColorAt(320, 240), old.ColorAt(320, 240));
    EXPECT_EQ(Window().ColorAt(600, 400), old.ColorAt(600, 400));
}

TEST_P(Picture, SpritesComposeThroughTheirMaskAndClip) {
    testutil::TempDir dir;
    ASSERT_TRUE(CG::LoadSprite(dir.Write("g.chr", testutil::MakeBmp(640, 480, Gray))));
    CG::PresentLoaded(Window());
    const Surface dimBefore = CG::DimBuffer;
    ASSERT_TRUE(CG::LoadSprite(dir.Write("s.chr", testutil::MakeBmp(16, 16, SpriteColor))));
    ASSERT_TRUE(CG::LoadSpriteMask(dir.Write("m.chr", testutil::MakeBmp(16, 16, SpriteMask))));
    // Read back rather than written as 0x80 per channel, since a 16-bit surface need not return
    // the exact value it was given.
    const platform::Color gray = CG::BackBuffer.ColorAt(0, 0);

    // The sprite would end at x 644 and y 486, so only 12 x 10 pixels fit. Red fills x 628 to 635,
    // and 636 to 639 lie under the white half of the mask.
    CG::CompositeSprite(628, 470, CG::MaskBuffer);  // reaches past both edges
    EXPECT_EQ(CG::BackBuffer.ColorAt(628, 470), platform::clRed);
    EXPECT_EQ(CG::BackBuffer.ColorAt(635, 479), platform::clRed);
    EXPECT_EQ(CG::BackBuffer.ColorAt(636, 470), gray) << "transparent where the mask is white";
    EXPECT_EQ(CG::BackBuffer.ColorAt(627, 470), gray);
    // A copy mode left changed by the masked drawing would alter every later plain copy into the
    // back buffer.
    EXPECT_EQ(CG::BackBuffer.copyMode, platform::CopyMode::SrcCopy);
    EXPECT_TRUE(SamePixels(CG::DimBuffer, dimBefore)) << "composing alone leaves the dimmed copy";
    EXPECT_NE(Window().ColorAt(630, 475), platform::clRed) << "and the window";
}

TEST_P(Picture, ABrokenPictureIsShownAsAnErrorAndTheLoopGoesOn) {
    testutil::TempDir dir;
    const Surface before = CG::LoadBuffer;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool (*load)(const std::string&);
    };
    // Bytes that are present but neither JPEG nor BMP, beside the empty files. Unlike a missing
    // file, these open and then fail to decode.
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    const Case cases[] = {{"empty.eve", {}, CG::LoadPicture},
                          {"png.eve", png, CG::LoadPicture},
                          {"empty.chr", {}, CG::LoadSprite},
                          {"png.chr", png, CG::LoadSpriteMask}};
    for (const Case& c : cases) {
        const std::string path = dir.Write(c.name, c.bytes);
        // Loaded from inside a handler, as the story does.
        struct Loader : platform::Form {
            // A one-pixel window whose menu command runs whatever the case puts in `run`. It is
            // destroyed at the end of each pass, before the locals that `run` captures by
            // reference.
            std::function<void()> run;
            Loader() {
                platform::WindowDesc d;
                d.width = d.height = 1;
                CreateHandle(d);
            }
            ~Loader() override { DestroyHandle(); }
            void MenuCommand(int) override { run(); }
        } loader;
        // Stays false when the load leaves the handler without returning, unlike a missing file,
        // for which the loader returns false.
        bool finished = false;
        loader.run = [&] {
            c.load(path);
            finished = true;
        };
        platform::Event e;
        e.kind = platform::Event::Kind::MenuCommand;
        e.window = loader.Handle();
        sys.Push(e);
        // Queued behind the failing command, so it is handled only if the loop survives the error.
        sys.Push(testutil::Paint(Form1->Handle()));
        const size_t boxes = sys.Boxes().size();
        testing::internal::CaptureStderr();
        Common::PumpMessages();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(finished) << c.name;
        ASSERT_EQ(sys.Boxes().size(), boxes + 1) << c.name;
        EXPECT_EQ(sys.Boxes().back().kind, platform::MessageKind::Error);
        const std::string& text = sys.Boxes().back().text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the decoder's own wording after it is left open.
        EXPECT_EQ(text.rfind(path + ": ", 0), 0u) << "names the file: " << text;
        EXPECT_EQ(said, "kanarie: " + text + "\n");
        EXPECT_EQ(sys.Pending(), 0u) << "the events after the error were still handled";
    }
    EXPECT_TRUE(SamePixels(CG::LoadBuffer, before));
}

TEST_P(Picture, ClosingTheBackdropEndsTheMessageLoop) {
    platform::Event close;
    close.kind = platform::Event::Kind::Close;
    close.window = BackGround->Handle();
    // The close comes due 500 ms into the run, so Run has to keep waiting on an empty queue and
    // return because of the close.
    sys.ScheduleIn(500, close);
    platform::App::Run();
    EXPECT_TRUE(Common::QuitRequested());
    // Even a wait of no length reports false once quitting is requested, which lets loops that
    // test it come to an end.
    EXPECT_FALSE(Common::WaitMs(0));
}

INSTANTIATE_TEST_SUITE_P(Depth, Picture, ::testing::Values(16, 24, 32),
                         [](const auto& info) { return "Bits" + std::to_string(info.param); });

// Built on Headless rather than Started, because the test has to change the data folder between
// starting the modules and creating the forms.
class StartUpEdges : public testutil::Headless {};

TEST_F(StartUpEdges, AMissingTitleOpensOnABlankSceneAndASmallScreenAtTheCorner) {
    // Smaller than the window both ways: plain centring would put it at -20, -40, while 0, 0 is
    // expected.
    sys.SetDisplay({600, 400, 24, 60});
    testutil::TempDir empty;
    Program::StartModules();
    // Set before CreateForms, so that the title picture and its music are looked for in the empty
    // folder.
    Common::AppDir = empty.Path();
    Program::CreateForms();
    // The title music is missing too; its box comes last, after the picture.
    ASSERT_EQ(sys.Boxes().size(), 2u);
    EXPECT_EQ(sys.Boxes()[0].text, "Can't Open " + empty.Path() + "EVENT/start.eve");
    auto& form = sys.WindowOf(Form1->Handle());
    EXPECT_EQ(form.desc.left, 0);
    EXPECT_EQ(form.desc.top, 0);
    EXPECT_TRUE(form.visible);
    EXPECT_EQ(Form1->Canvas().Width(), 640);
    EXPECT_TRUE(CG::LoadBuffer.Empty());
    // The test started the modules and forms itself, so it also takes them down, modules first.
    Program::ShutDownModules();
    Program::DestroyForms();
}

}  // namespace
