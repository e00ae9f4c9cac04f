#pragma once
// The two halves of every fade, without the common ending (the dimmed copy
// and the mouse purge) that the four public operations add.
#include "cg/cg.h"
#include "cg/fade_kernels.h"
#include "cg/fade_step.h"
#include "cg/fade_tables.h"

namespace CG::Fade {

constexpr int32_t kStepMs = 50;

// BackBuffer and the window to the colour, step by step.
bool RunFadeOut(Surface& window, Toward toward);
// LoadBuffer's picture out of the colour into BackBuffer and the window.
bool RunFadeIn(Surface& window, Toward toward);

// One step's work without its wait: every channel of the fade's scene
// moved one step, BackBuffer and the window showing the result.
void FadeOutStep(Surface& window, FadePixels& px, const OutTables& table, bool words,
                 const Kernels& k = ActiveKernels());
// Step `step` (1-based) of a fade-in toward the arriving picture.
void FadeInStep(Surface& window, FadePixels& px, const InTables& tables, bool words, int step,
                const Kernels& k = ActiveKernels());

}  // namespace CG::Fade
