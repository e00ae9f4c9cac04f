#include "scenario/steps.h"

#include "cg/cg.h"
#include "platform/backend.h"
#include "shell/common.h"
#include "shell/form1.h"
#include "text/text.h"

namespace Main {

namespace {
platform::Surface& Window() { return Form1->Canvas(); }

// Presses and moves that piled up on the game window while a step ran are
// dropped, not acted on late (a right press would hide the page the step
// just drew). The menu window's input is left alone.
void PurgeMouse() { platform::Sys().PurgeMouse(Form1->Handle()); }

// Both masks are named by the sprite's exact name: another letter case
// is another sprite.
const char* MaskFor(const std::string& sprite) { return sprite == "sara.chr" ? "CHR\\saramsk.chr" : "CHR\\htmmsk.chr"; }

bool EventVia(const std::string& name, bool (*fadeOut)(platform::Surface&), bool (*fadeIn)(platform::Surface&)) {
    bool r = false;
    if (fadeOut(Window()) && CG::LoadPicture(Common::DataPath("EVENT\\" + name)) && fadeIn(Window()))
        r = RedrawScene();
    PurgeMouse();
    return r;
}
}  // namespace

bool ShowCharacter(int x, const std::string& name) {
    // A missing sprite or mask has been reported by its loader; the reveal
    // goes on with what the buffers held before.
    CG::LoadSprite(Common::DataPath("CHR\\" + name));
    CG::LoadSpriteMask(Common::DataPath(MaskFor(name)));
    CG::ShowBackBuffer(Window());
    const bool r = CG::RevealSprite(x, 0, Window());
    PurgeMouse();
    return r;
}

bool ChangeBackground(const std::string& name) {
    CG::LoadPicture(Common::DataPath("BG\\" + name));
    CG::ShowBackBuffer(Window());
    const bool r = CG::WipeIn(Window());
    PurgeMouse();
    return r;
}

bool EventViaWhite(const std::string& name) { return EventVia(name, CG::FadeOutWhite, CG::FadeInWhite); }
bool EventViaBlack(const std::string& name) { return EventVia(name, CG::FadeOutBlack, CG::FadeInBlack); }

bool LineWait() {
    if (!Text::FastText) return Text::LineMarkWait(Window());
    Text::NewLine();
    return true;
}

bool RedrawScene() {
    CG::ShowDimmed(Window());
    Text::ShowTextLayer(Window());
    return true;
}

}  // namespace Main
