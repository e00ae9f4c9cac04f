#include "cg/wipe.h"

#include <algorithm>

#include "shell/common.h"

namespace CG {

namespace Wipe {

void DrawFrame(int r, Surface& window) {
    const int W = BackBuffer.Width(), H = BackBuffer.Height();
    // Frame r copies column i of slat r - i: a staircase that starts one
    // slat further right in every frame, so each slat fills left to right
    // over 16 frames and the last one ends 15 frames after it began.
    int columns[kSlat];
    for (int i = 0; i < kSlat; ++i) columns[i] = kSlat * r - (kSlat - 1) * i;
    // Those outside 0..W-1 are left out.
    BackBuffer.CopyColumns(columns, kSlat, 0, H, LoadBuffer);
    // The window gets the span between the oldest and the newest column of
    // this frame; the newest lies on its exclusive right edge, so the first
    // column of a slat reaches the window one frame after it was copied.
    const int left = std::max(0, kSlat * r - (kSlat - 1) * (kSlat - 1));
    const int right = std::min(W, kSlat * r);
    if (left < right) {
        const platform::Rect span{left, 0, right, H};
        window.CopyRect(span, BackBuffer, span);
    }
}

}  // namespace Wipe

bool WipeIn(Surface& window) {
    const int frames = Wipe::Frames(BackBuffer.Width());
    for (int r = 0; r < frames; ++r) {
        const uint32_t start = Common::TickNow();
        Wipe::DrawFrame(r, window);
        if (!Common::WaitUntil(start, Wipe::kFrameMs)) return false;
    }
    RefreshDimmed();
    return true;
}

}  // namespace CG
