#pragma once
// The demo story: one fixed chain of scenario steps from the first picture
// to the closing line and back to the title. Its scenes are a table of
// steps (demo_story.cpp) run by a small runner (run_scenes.cpp), between
// the opening and the ending of RunScenario (run_scenario.cpp); the texts
// come from src/scenario/story.txt, taken in order.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace Scenario {

enum class Op : uint8_t {
    Scene,          // the start of scene n; runs nothing
    Lines,          // n PrintLine steps
    TextWait,       // PrintText, then LineWait
    PageWait,       // PageMarkWait
    Character,      // ShowCharacter(x, name)
    Background,     // ChangeBackground(name)
    EventBlack,     // EventViaBlack(name)
    EventWhite,     // EventViaWhite(name)
    FadeOutBlack,
    FadeOutWhite,
    FadeInBlack,
    LoadPicture,    // LoadPicture(AppDir + name)
    ShowTextLayer,  // no result
    ShowDimmed,
    Redraw,         // RedrawScene
    Music,          // ChangeMusic(name)
    Wait,           // WaitMs(n)
};

struct Step {
    Op op;
    int n = 0;  // scene number, count of lines, or milliseconds
    int x = 0;  // where a character stands
    const char* name = nullptr;
};

// The click waits a reader passes from the story's first step to its end:
// the places a save or a resume can name (checked against a whole run by
// the story's tests).
constexpr int kClickWaits = 51;

// The scenes, 1 to 14, each opened by an Op::Scene step.
std::span<const Step> Scenes();

// One step as it ran, for the autoplay tool's trace and the story tests.
struct TraceEntry {
    uint32_t start = 0;   // tick when the step began
    int scene = 0;        // 0 in the opening, the ending and the tail
    std::string step;     // the operation's name
    std::string args;     // its arguments, texts in UTF-8
    bool result = true;   // what it answered (true for steps without a result)
    bool consulted = true;
};
// Called after every step while set; empty by default.
extern std::function<void(const TraceEntry&)> Trace;

// A text as the trace shows it: UTF-8 in quotes; empty while nobody listens.
std::string Quoted(const char* sjis);

// Runs the scenes' steps from the first; false as soon as a consulted
// step answers false.
bool RunScenes();
// The closing line: the story file's last text.
const char* ClosingText();
// Back to the title, whatever each step answers.
void Tail();

// Opens a step for the trace and runs it: `run` answers the step's result.
bool Traced(int scene, const char* step, const std::string& args, bool consulted, const std::function<bool()>& run);

}  // namespace Scenario

namespace Main {

// The whole story: opening, scenes, ending and the way back to the title.
void RunScenario();

}  // namespace Main
