#include "cg/cg.h"
#include "shell/common.h"

namespace CG {

namespace {
constexpr int kBandRows = 4;
constexpr int32_t kBandMs = 10;
}  // namespace

bool RevealSprite(int x, int y, Surface& window) {
    // The whole sprite is in the scene before the first band shows, so a
    // repaint between bands already draws it complete.
    CompositeSprite(x, y, MaskBuffer);
    const int w = LoadBuffer.Width(), h = LoadBuffer.Height();
    for (int offset = 0; offset < h; offset += kBandRows) {
        const uint32_t start = Common::TickNow();
        // The last band may reach below the sprite; there it copies the
        // unchanged scene. Rows and columns off the window are clipped.
        const platform::Rect band{x, y + offset, x + w, y + offset + kBandRows};
        window.CopyRect(band, BackBuffer, band);
        if (!Common::WaitUntil(start, kBandMs)) return false;
    }
    RefreshDimmed();
    return true;
}

}  // namespace CG
