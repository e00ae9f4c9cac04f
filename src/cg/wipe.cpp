#include "cg/wipe.h"

#include <algorithm>

#include "shell/common.h"

namespace CG {

namespace Wipe {

namespace {
constexpr int kBandRows = 120;
}  // namespace

void DrawFrame(int r, Surface& window) {
    const int W = BackBuffer.Width(), H = BackBuffer.Height();
    // Frame r copies column i of slat r - i: a staircase that starts one
    // slat further right in every frame, so each slat fills left to right
    // over 16 frames and the last one ends 15 frames after it began.
    int columns[kSlat];
    for (int i = 0; i < kSlat; ++i) columns[i] = kSlat * r - (kSlat - 1) * i;
    // The window gets the span between the oldest and the newest column of
    // this frame; the newest lies on its exclusive right edge, so the first
    // column of a slat reaches the window one frame after it was copied.
    const int left = std::max(0, kSlat * r - (kSlat - 1) * (kSlat - 1));
    const int right = std::min(W, kSlat * r);
    // Done in bands of rows, the columns (those outside 0..W-1 left out)
    // and then the span: the band of BackBuffer the span copies is still in
    // the cache from the columns just copied into it. Nothing runs between
    // the bands, so the window receives what one pass of each would give.
    for (int top = 0; top < H; top += kBandRows) {
        const int bottom = std::min(H, top + kBandRows);
        BackBuffer.CopyColumns(columns, kSlat, top, bottom, LoadBuffer);
        if (left < right) {
            const platform::Rect span{left, top, right, bottom};
            window.CopyRect(span, BackBuffer, span);
        }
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
