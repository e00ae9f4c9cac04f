// One typed piece of text, as the text window types it every 50 ms: the
// pair measured, drawn twice into the text layer and twice into its mask
// (shadow, then face), and overlaid on the window. The real TypeRun runs it,
// under FastText so that its wait returns at once; each piece is a new pair
// of characters, so the glyphs are rendered afresh as they are in a story.
#include <chrono>
#include <string>

#include "platform/app.h"
#include "platform/headless/headless_backend.h"
#include "platform/sjis.h"
#include "sampling.h"
#include "text/text.h"

namespace {

// Forty-odd different pairs in Shift-JIS: hiragana from あ on.
std::string Pairs() {
    std::string s;
    for (int lo = 0xA0; lo < 0xF0; lo += 2) s += {char(0x82), char(lo), char(0x82), char(lo + 1)};
    return s;
}

void BM_TypePiece(benchmark::State& state) {
    const int depth = int(state.range(0));
    platform::HeadlessBackend sys;
    platform::SetSys(&sys);
    platform::SetDefaultDepth(depth);
    platform::Surface window;
    window.SetSize(640, 480);
    Text::SetUpTextWindow(window);
    Text::FastText = true;
    if (Text::TextLayer.TextWidth("\x82\xa0") <= 0) {
        state.SkipWithError("no Japanese font: nothing would be drawn");
        platform::SetSys(nullptr);
        return;
    }
    const std::string pairs = Pairs();
    bench::Series piece;
    size_t at = 0;
    for (auto _ : state) {
        const std::string_view pair(pairs.data() + at, 2);
        at = (at + 2) % pairs.size();
        Text::CursorX = int(at % 48) * 12;  // along the line, as typing goes
        Text::CursorY = int(at % 19) * Text::LineHeight;
        const auto t0 = std::chrono::steady_clock::now();
        Text::TypeRun(pair, window);
        piece.Add(std::chrono::steady_clock::now() - t0);
    }
    state.counters["piece_min_ms"] = piece.Min();
    state.counters["piece_med_ms"] = piece.Median();
    state.counters["period_ms"] = Text::PieceDelayMs;
    Text::ShutDown();
    platform::SetSys(nullptr);
}
BENCHMARK(BM_TypePiece)->Arg(32)->Arg(24)->Arg(16)->MinTime(0.5)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
