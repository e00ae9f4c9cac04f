#pragma once
// One frame of the slatted wipe, apart from its timing, so that the
// benchmarks can measure exactly what a frame costs.
#include "cg/cg.h"

namespace CG::Wipe {

constexpr int kSlat = 16;  // columns per slat; also one column per slat per frame
constexpr int32_t kFrameMs = 50;

// Frames of a wipe across the given width: one per slat, and 16 more.
inline int Frames(int width) { return (width + kSlat - 1) / kSlat + kSlat; }

// Frame r: its columns from LoadBuffer into BackBuffer, then the span of
// BackBuffer they lie in onto the window.
void DrawFrame(int r, Surface& window);

}  // namespace CG::Wipe
