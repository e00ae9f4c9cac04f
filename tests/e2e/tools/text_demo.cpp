// kanarie_textdemo: the program's own modules on the SDL backend, typing
// a Japanese passage into the text window over the dimmed title picture as
// a story does, for the real-window tests and the CPU figures. Each step is
// printed on its own line to stdout.
//
//   kanarie_textdemo        the passage (its lines need the line-break
//       rules), a next-line mark, then a next-page mark; then the message
//       loop until the backdrop is closed. Prints, in this order:
//         line Y LEFT RIGHT TEXT   where fitting puts each line (window
//                                  pixels: top, first cell, end of the last)
//         typed                    the passage is on the window
//         linemark X Y             waiting for a click at that mark
//         pagemark X Y             the first click came; waiting again
//         cleared                  the second click cleared the page
//   kanarie_textdemo cpu [silent]    a long passage at the normal pace,
//       "typing" when it begins and "waiting" once it waits at a next-line
//       mark; "silent" closes the title music first, leaving the text alone.
#include <iconv.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "cg/cg.h"
#include "menu/music.h"
#include "platform/app.h"
#include "platform/error.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sjis.h"
#include "shell/common.h"
#include "shell/form1.h"
#include "shell/program.h"
#include "text/text.h"

namespace {

// 26 characters and a full stop that must hang past the line's end; 25
// characters and an opening bracket that must move to the next line.
constexpr const char kPassage[] =
    "坂道をのぼりきると、入り江の向こうに白い灯台が見えた。"
    "灯台守の娘だった祖母は、小鳥の話になるとこう言った"
    "「夜になると、あの子は灯りに向かって歌ったのよ」";

constexpr const char kLongLine[] = "夕暮れの入り江に、小さな歌がひとつ流れていく。";

// The story's bytes for the demo's UTF-8 source text.
std::string ToSjis(const std::string& utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == iconv_t(-1)) throw platform::Error("no CP932 converter");
    std::string out(utf8.size() * 2, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size(), outLeft = out.size();
    char* dst = out.data();
    const size_t rc = iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    if (rc == size_t(-1)) throw platform::Error("not convertible to Shift-JIS: " + utf8);
    out.resize(out.size() - outLeft);
    return out;
}

// Where PrintText will put each line: the same fitting and the same
// cursor steps, without drawing. Leaves the cursor as it was.
void PrintPlan(const std::string& text) {
    const int savedX = Text::CursorX, savedY = Text::CursorY;
    int remaining = int(text.size()), at = 0;
    while (remaining > 0) {
        const Text::FittedRun fit = Text::FitLine(text.c_str() + at);
        const int left = Text::TextArea.Left + Text::CursorX;
        const std::string run = fit.run.substr(0, fit.run.find('\0'));
        for (size_t p = 0; p + 1 < run.size(); p += 2)
            Text::CursorX += Text::TextLayer.TextWidth(run.substr(p, 2)) - 1;
        std::printf("line %d %d %d %s\n", Text::TextArea.Top + Text::CursorY, left, Text::TextArea.Left + Text::CursorX,
                    platform::SjisToUtf8(run).c_str());
        remaining -= fit.n;
        at += fit.n;
        if (remaining > 0) Text::NewLine();
    }
    Text::CursorX = savedX;
    Text::CursorY = savedY;
}

void PrintCursor(const char* what) {
    std::printf("%s %d %d\n", what, Text::TextArea.Left + Text::CursorX, Text::TextArea.Top + Text::CursorY);
}

void RunPage(platform::Surface& window) {
    const std::string passage = ToSjis(kPassage);
    PrintPlan(passage);
    if (!Text::PrintText(passage.c_str(), window)) return;
    std::printf("typed\n");
    PrintCursor("linemark");
    if (!Text::LineMarkWait(window)) return;
    PrintCursor("pagemark");
    if (!Text::PageMarkWait(window)) return;
    std::printf("cleared\n");
}

void RunCpu(platform::Surface& window) {
    // About twenty seconds of typing at 50 ms a pair, on one page.
    std::string passage;
    for (int i = 0; i < 17; ++i) passage += ToSjis(kLongLine);
    std::printf("typing\n");
    if (!Text::PrintText(passage.c_str(), window)) return;
    std::printf("waiting\n");
    Text::LineMarkWait(window);
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const bool cpu = argc > 1 && std::strcmp(argv[1], "cpu") == 0;
    const bool silent = cpu && argc > 2 && std::strcmp(argv[2], "silent") == 0;
    std::unique_ptr<platform::Backend> backend;
    try {
        backend = platform::CreateSdlBackend();
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "kanarie_textdemo needs a desktop session: %s\n", e.what());
        return 1;
    }
    platform::SetSys(backend.get());
    Program::StartModules();
    Program::CreateForms();
    if (silent) Main::Player.Close();

    // The text window over the title, as a story starting from the menu shows it.
    platform::Surface& window = Form1->Canvas();
    Main::MessageVisible = true;
    CG::ShowDimmed(window);
    Common::AbortRequested = false;
    platform::App::Guarded([&] { cpu ? RunCpu(window) : RunPage(window); });

    platform::App::Run();
    Program::ShutDownModules();
    Program::DestroyForms();
    platform::SetSys(nullptr);
    return 0;
}
