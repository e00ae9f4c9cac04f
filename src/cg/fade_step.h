#pragma once
// One step of a fade over the whole scene.
#include <functional>

#include "cg/cg.h"
#include "cg/fade_kernels.h"

namespace CG::Fade {

// Moves every channel of BackBuffer one step, in place, through a kernel
// given the run, then has the window show BackBuffer.
void RunStep(Surface& window, const std::function<void(const Run& run)>& pass);

// Channels (bytes) or 5-5-5 words of BackBuffer.
size_t SceneUnits(bool words);

}  // namespace CG::Fade
