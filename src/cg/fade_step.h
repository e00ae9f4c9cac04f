#pragma once
// One step of a fade over the whole scene.
#include <functional>

#include "cg/cg.h"
#include "cg/fade_kernels.h"

namespace CG::Fade {

// What a fade works on: its own copies of the scene and, fading in, of the
// arriving picture, taken when it starts. The waits between steps run the
// program's handlers, and a story started from the menu inside one may load
// other pictures and draw another scene before it ends (or leave by an
// error, so that this fade goes on); the fade then carries on from its own
// pixels, whatever was left in LoadBuffer and BackBuffer.
struct FadePixels {
    int width = 0, height = 0, depth = 0;
    platform::PixelStore scene;     // the scene as the last step left it
    platform::PixelStore arriving;  // fading in: the picture the scene moves toward
};

// The scene as BackBuffer holds it now; with `arriving`, LoadBuffer's
// picture as well, which must have the scene's size and depth.
FadePixels TakePixels(bool arriving);

// Moves every channel of the fade's scene one step through a kernel given
// the run, writes the result over BackBuffer and has the window show it.
void RunStep(Surface& window, FadePixels& px, const std::function<void(const Run& run)>& pass);

// Channels (bytes) or 5-5-5 words of the fade's scene.
size_t SceneUnits(const FadePixels& px, bool words);

}  // namespace CG::Fade
