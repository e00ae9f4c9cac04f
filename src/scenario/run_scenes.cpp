// Runs the story's table of steps: one switch that calls the scenario step,
// text step, transition or music change each row names, the texts taken in
// order from the story file's, and every step traced when someone listens.
#include <cstddef>

#include "cg/cg.h"
#include "menu/music.h"
#include "platform/sjis.h"
#include "scenario/steps.h"
#include "scenario/story.h"
#include "scenario/story_texts.h"
#include "shell/common.h"
#include "shell/form1.h"
#include "text/text.h"

namespace Scenario {

std::function<void(const TraceEntry&)> Trace;

// The tick is taken before the step runs and the entry goes out after it, so a listener gets start
// times but hears of a step only once it has ended. `consulted` is merely recorded: the result is
// returned either way, and the caller decides whether to act on it.
bool Traced(int scene, const char* step, const std::string& args, bool consulted, const std::function<bool()>& run) {
    const uint32_t start = Common::TickNow();
    const bool result = run();
    if (Trace) Trace({start, scene, step, args, result, consulted});
    return result;
}

std::string Quoted(const char* sjis) { return Trace ? "\"" + platform::SjisToUtf8(sjis) + "\"" : std::string(); }

namespace {

platform::Surface& Window() { return Form1->Canvas(); }

// Gives a step without a result the bool that Traced expects.
bool Always(const std::function<void()>& f) {
    f();
    return true;
}

// Runs one row and answers whether the story goes on. `next` belongs to RunScenes and carries over
// from row to row: after L(3), TW at the start, texts 0 to 3 are used and the next row takes 4. No
// bound is checked here; the static_assert in demo_story.cpp ensures that the table takes no more
// texts than there are.
bool Run(int scene, const Step& s, size_t& next) {
    auto text = [&] { return kTexts[kTextSteps[next++].text]; };
    switch (s.op) {
        case Op::Scene: return true;
        case Op::Lines:
            for (int i = 0; i < s.n; ++i) {
                // Taken once and kept, because each call of text() moves on: a second call for the
                // trace would skip a text.
                const char* t = text();
                if (!Traced(scene, "PrintLine", Quoted(t), true, [&] { return Text::PrintLine(t, Window()); }))
                    return false;
            }
            return true;
        case Op::TextWait: {
            const char* t = text();
            // Two trace entries for one row; a failed PrintText means the line wait is never
            // started.
            return Traced(scene, "PrintText", Quoted(t), true, [&] { return Text::PrintText(t, Window()); }) &&
                   Traced(scene, "LineWait", "", true, Main::LineWait);
        }
        case Op::PageWait:
            return Traced(scene, "PageMarkWait", "", true, [] { return Text::PageMarkWait(Window()); });
        case Op::Character:
            return Traced(scene, "ShowCharacter", std::to_string(s.x) + ", " + s.name, true,
                          [&] { return Main::ShowCharacter(s.x, s.name); });
        case Op::Background:
            return Traced(scene, "ChangeBackground", s.name, true, [&] { return Main::ChangeBackground(s.name); });
        case Op::EventBlack:
            return Traced(scene, "EventViaBlack", s.name, true, [&] { return Main::EventViaBlack(s.name); });
        case Op::EventWhite:
            return Traced(scene, "EventViaWhite", s.name, true, [&] { return Main::EventViaWhite(s.name); });
        case Op::FadeOutBlack:
            return Traced(scene, "FadeOutBlack", "", true, [] { return CG::FadeOutBlack(Window()); });
        case Op::FadeOutWhite:
            return Traced(scene, "FadeOutWhite", "", true, [] { return CG::FadeOutWhite(Window()); });
        case Op::FadeInBlack:
            return Traced(scene, "FadeInBlack", "", true, [] { return CG::FadeInBlack(Window()); });
        case Op::LoadPicture:
            return Traced(scene, "LoadPicture", s.name, true,
                          [&] { return CG::LoadPicture(Common::DataPath(s.name)); });
        case Op::ShowTextLayer:
            return Traced(scene, "ShowTextLayer", "", false, [] { return Always([] { Text::ShowTextLayer(Window()); }); });
        case Op::ShowDimmed:
            return Traced(scene, "ShowDimmed", "", true, [] { return CG::ShowDimmed(Window()); });
        case Op::Redraw: return Traced(scene, "RedrawScene", "", true, Main::RedrawScene);
        case Op::Music:
            return Traced(scene, "ChangeMusic", s.name, true, [&] { return Main::ChangeMusic(s.name); });
        case Op::Wait:
            return Traced(scene, "WaitMs", std::to_string(s.n), true, [&] { return Common::WaitMs(s.n); });
    }
    // Each Op returns from its own case, so only a value outside the enum gets here, and it stops
    // the story.
    return false;
}

}  // namespace

bool RunScenes() {
    int scene = 0;
    size_t next = 0;  // the next text step
    for (const Step& s : Scenes()) {
        // Set before the row runs, so that its trace entries carry the new scene number.
        if (s.op == Op::Scene) scene = s.n;
        // The rows left are not run, and RunScenario then returns before it clears the reader's
        // place or plays the ending.
        if (!Run(scene, s, next)) return false;
    }
    return true;
}

}  // namespace Scenario
