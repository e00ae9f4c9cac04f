// "はじめから": the story from its beginning, run whole inside the click;
// "つづきから" and a load run it the same way, replayed up to their place.
// Started from within a running story, it makes that one stop at its
// pending wait once this run is over.
#include <optional>
#include <utility>

#include "cg/cg.h"
#include "menu/menuform.h"
#include "menu/music.h"
#include "scenario/story.h"
#include "shell/common.h"
#include "shell/form1.h"
#include "settings/place.h"
#include "shell/reading.h"
#include "shell/replay.h"
#include "text/backlog.h"
#include "text/select.h"
#include "text/text.h"

void TMenuForm::GameStartClick() { RunStory(0); }

void TMenuForm::ContinueGameClick() {
    if (const int place = Place::Kept(); place > 0) RunStory(place);
}

void TMenuForm::RunStory(int place) {
    // The click wait of a story this one is started inside is that story's:
    // nothing in the new run may answer it or look back from it (the view
    // would open over the new run's typing) until the run reaches a wait of
    // its own. Once the run is over the outer wait is stopped, not answered;
    // only an error that leaves the run gives it back as it was.
    const bool outerWait = std::exchange(Common::ClickPending, false);
    // A resume shows nothing until its place; skipping stops for it.
    std::optional<Replay::Run> replay;
    if (place > 0) {
        Reading::StopSkipping();
        replay.emplace(place);
    }
    Place::StoryStarts();
    Select::ChoiceActive = false;
    Backlog::Clear();  // each run, nested ones too, looks back over its own text
    Text::ClearTextLayers();
    Text::ResetCursor();
    Main::ChangeMusic("general.bgm");  // a missing piece has said so; the story plays without it
    Main::MessageVisible = true;
    Common::AbortRequested = false;
    try {
        Main::RunScenario();
    } catch (...) {
        Common::ClickPending = outerWait;
        throw;
    }
    Reading::StopSkipping();  // the end of the story is the reader's
    // A story this one was started inside stops at the wait it is in; an
    // error that left the story above skips this, as it leaves the handler.
    Common::AbortRequested = true;
}
