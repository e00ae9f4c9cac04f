#include "cg/fade.h"

#include "platform/backend.h"
#include "shell/form1.h"

namespace CG {

namespace {
// Every fade ends alike, whatever its result: the dimmed copy follows the
// scene as the fade left it, and the moves and clicks that piled up on the
// game window while it ran are dropped rather than acted on late. The menu
// window's input is not the fade's to drop.
bool Finish(bool result) {
    RefreshDimmed();
    platform::Sys().PurgeMouse(Form1->Handle());
    return result;
}
}  // namespace

bool FadeOutBlack(Surface& window) { return Finish(Fade::RunFadeOut(window, Fade::Toward::Black)); }
bool FadeOutWhite(Surface& window) { return Finish(Fade::RunFadeOut(window, Fade::Toward::White)); }
bool FadeInBlack(Surface& window) { return Finish(Fade::RunFadeIn(window, Fade::Toward::Black)); }
bool FadeInWhite(Surface& window) { return Finish(Fade::RunFadeIn(window, Fade::Toward::White)); }

}  // namespace CG
