// A page turn in the look-back view: the page drawn from its recorded
// pieces into text surfaces of its own and laid over the dimmed scene on
// the window, as one press of PageUp does. Two full pages of text are held
// and the view turns between them, so every turn draws a whole page.
#include <chrono>
#include <string>

#include "cg/cg.h"
#include "platform/headless/headless_backend.h"
#include "sampling.h"
#include "text/backlog.h"
#include "text/text.h"

namespace {

// A full page as the story types it: eighteen lines of 25 full-width
// characters (hiragana), each character a piece of its own at the place
// typing put it.
void RecordPage() {
    for (int line = 0; line < 18; ++line)
        for (int i = 0; i < 25; ++i) {
            const char pair[2] = {char(0x82), char(0xA0 + (line * 25 + i) % 80)};
            Backlog::Record(std::string_view(pair, 2), Text::TextArea.Left + i * 23,
                            Text::TextArea.Top + line * Text::LineHeight);
        }
}

void BM_LookBackPage(benchmark::State& state) {
    const int depth = int(state.range(0));
    platform::HeadlessBackend sys;
    platform::SetSys(&sys);
    platform::SetDefaultDepth(depth);
    CG::ScreenDepth = depth;
    CG::CreateSurfaces(640, 480);
    CG::RefreshDimmed();
    platform::Surface window;
    window.SetSize(640, 480);
    Text::SetUpTextWindow(window);
    if (Text::TextLayer.TextWidth("\x82\xa0") <= 0) {
        state.SkipWithError("no Japanese font: nothing would be drawn");
        platform::SetSys(nullptr);
        return;
    }
    Backlog::Clear();
    for (int page = 0; page < 3; ++page) {
        Text::ClearTextLayers();
        RecordPage();
    }
    Backlog::Open(window);  // on the middle page
    bench::Series turn;
    bool back = true;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (back)
            Backlog::Back(window);
        else
            Backlog::Forward(window);
        turn.Add(std::chrono::steady_clock::now() - t0);
        back = !back;
    }
    state.counters["turn_min_ms"] = turn.Min();
    state.counters["turn_med_ms"] = turn.Median();
    Backlog::Close(window);
    Text::ShutDown();
    CG::ShutDown();
    platform::SetSys(nullptr);
}
BENCHMARK(BM_LookBackPage)->Arg(32)->Arg(24)->Arg(16)->MinTime(0.5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
