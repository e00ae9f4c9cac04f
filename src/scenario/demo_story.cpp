// The demo story's scene table, one row a scene, with the check that the
// story file's texts fall on it, and the way back to the title. The story's
// opening and ending around the table are RunScenario's (run_scenario.cpp).
#include <iterator>

#include "cg/cg.h"
#include "menu/music.h"
#include "scenario/steps.h"
#include "scenario/story.h"
#include "scenario/story_texts.h"
#include "shell/common.h"
#include "shell/form1.h"
#include "text/text.h"

namespace Scenario {

namespace {

// The words of the table. L(n): n lines; TW: a text and a line wait;
// P: a page wait; Chr, Bg, EvB, EvW: the scenario steps with their
// pictures; Load: a picture loaded straight from AppDir.
constexpr Step S(int n) { return {Op::Scene, n}; }
constexpr Step L(int n) { return {Op::Lines, n}; }
constexpr Step TW{Op::TextWait};
constexpr Step P{Op::PageWait};
constexpr Step Chr(int x, const char* sprite) { return {Op::Character, 0, x, sprite}; }
constexpr Step Bg(const char* picture) { return {Op::Background, 0, 0, picture}; }
constexpr Step EvB(const char* picture) { return {Op::EventBlack, 0, 0, picture}; }
constexpr Step EvW(const char* picture) { return {Op::EventWhite, 0, 0, picture}; }
constexpr Step Load(const char* path) { return {Op::LoadPicture, 0, 0, path}; }
constexpr Step Music(const char* piece) { return {Op::Music, 0, 0, piece}; }
constexpr Step Wait(int ms) { return {Op::Wait, ms}; }
constexpr Step OutBlack{Op::FadeOutBlack}, OutWhite{Op::FadeOutWhite}, InBlack{Op::FadeInBlack};
constexpr Step Text{Op::ShowTextLayer}, Dimmed{Op::ShowDimmed}, Redraw{Op::Redraw};

// clang-format off
constexpr Step kScenes[] = {
    S(1),  L(3), TW, L(2), Chr(340, "hitomi.chr"), Redraw, L(6), TW, L(10), TW, L(6), TW, L(12), P,
    S(2),  OutBlack, Load("event\\title.eve"), InBlack, Wait(3000), OutBlack, TW, L(2), TW, L(5), TW, L(2), P,
    S(3),  Bg("okujou.bg"), Dimmed, L(3), Chr(170, "hitomi.chr"), Redraw, L(1), TW, L(19),
    S(4),  OutBlack, Text, L(1), EvB("eve01.eve"), Music("love.bgm"), TW, L(8), TW, L(7), P,
    S(5),  OutBlack, Text, L(4), TW, L(4), P,
    S(6),  EvB("eve02.eve"), L(1), TW, L(8), TW, L(3), TW, L(6), P,
    S(7),  OutBlack, Text, L(4), TW, L(5), EvB("eve03.eve"), L(3), TW, L(12), TW, L(6),
    S(8),  OutWhite, OutBlack, Redraw, L(5), Music("general.bgm"), L(4), P,
    S(9),  Chr(170, "sara.chr"), Redraw, L(9), TW, OutBlack, Redraw, L(2),
    S(10), Bg("rooms.bg"), Chr(170, "sara.chr"), Redraw, L(5), TW, L(6), TW, L(13), TW, L(5), Bg("rooms.bg"), Redraw,
           L(1), TW, Music("love.bgm"), L(6), TW,
    S(11), EvB("eve04.eve"), L(4), TW, L(9), TW, L(13), TW, EvW("eve05.eve"), L(5), P,
    S(12), OutBlack, Redraw, L(6), P,
    S(13), Music("general.bgm"), Bg("roomk.bg"), Redraw, L(1), TW, L(6), TW, L(1), P,
    S(14), OutBlack, Redraw, TW, L(9), TW, L(11),
};
// clang-format on

// The story file's texts must fall on the table's text steps one for one,
// scene by scene and kind by kind, with the closing line after the last
// scene: an edit of either that breaks the pairing stops the build.
constexpr bool TextsFitTheTable() {
    size_t next = 0;
    int scene = 0;
    auto take = [&](char kind) {
        if (next >= std::size(kTextSteps)) return false;
        const TextStep& t = kTextSteps[next++];
        return t.scene == scene && t.kind == kind;
    };
    for (const Step& s : kScenes) {
        if (s.op == Op::Scene) scene = s.n;
        if (s.op == Op::Lines)
            for (int i = 0; i < s.n; ++i)
                if (!take('L')) return false;
        if (s.op == Op::TextWait && !take('T')) return false;
    }
    scene = 0;
    return take('L') && next == std::size(kTextSteps);
}
static_assert(TextsFitTheTable(), "src/scenario/story.txt and the scene table disagree on the text steps");

platform::Surface& Window() { return Form1->Canvas(); }

bool Unconsulted(const char* step, const std::string& args, const std::function<bool()>& run) {
    return Traced(0, step, args, false, run);
}

}  // namespace

std::span<const Step> Scenes() { return kScenes; }

const char* ClosingText() { return kTexts[kTextSteps[std::size(kTextSteps) - 1].text]; }

void Tail() {
    Unconsulted("LoadPicture", "EVENT\\start.eve", [] { return CG::LoadPicture(Common::DataPath("EVENT\\start.eve")); });
    Unconsulted("WipeIn", "", [] { return CG::WipeIn(Window()); });
    Unconsulted("ChangeMusic", "title.bgm", [] { return Main::ChangeMusic("title.bgm"); });
    Main::MessageVisible = false;
}

}  // namespace Scenario
