// The demo story from its first step to its last, as the menu's start
// command runs it: the save record set, the opening, the scenes of the
// table (run_scenes.cpp), the ending with its closing line, and the way
// back to the title. Some of the opening's and the ending's results are
// not consulted.
#include "cg/cg.h"
#include "scenario/steps.h"
#include "scenario/story.h"
#include "menu/save_file.h"
#include "settings/place.h"
#include "shell/common.h"
#include "shell/form1.h"
#include "text/text.h"

namespace Main {

void RunScenario() {
    using Scenario::Traced;
    SaveRecord.Flag1 = 0;
    SaveRecord.Flag2 = 0;
    SaveRecord.Progress = 1;

    // The opening runs through whatever its steps answer: a stop that
    // reaches the wipe or the first reveal is used up there.
    Traced(0, "LoadPicture", "BG\\road.bg", false, [] { return CG::LoadPicture(Common::DataPath("BG\\road.bg")); });
    Traced(0, "WipeIn", "", false, [] { return CG::WipeIn(Form1->Canvas()); });
    Traced(0, "ShowCharacter", "0, sara.chr", false, [] { return ShowCharacter(0, "sara.chr"); });
    Traced(0, "ShowDimmed", "", false, [] { return CG::ShowDimmed(Form1->Canvas()); });

    if (!Scenario::RunScenes()) return;
    Place::Clear();  // read to the end: nothing to continue from

    // The ending: a stop during the closing line or the last pause still
    // goes back to the title.
    if (!Traced(0, "WaitMs", "1000", true, [] { return Common::WaitMs(1000); })) return;
    Traced(0, "NewLine", "", false, [] { return (Text::NewLine(), true); });
    const char* closing = Scenario::ClosingText();
    if (Traced(0, "PrintLine", Scenario::Quoted(closing), true, [&] { return Text::PrintLine(closing, Form1->Canvas()); }) &&
        Traced(0, "WaitMs", "5000", true, [] { return Common::WaitMs(5000); }))
        Traced(0, "ClearTextLayers", "", false, [] { return (Text::ClearTextLayers(), true); });
    Scenario::Tail();
}

}  // namespace Main
