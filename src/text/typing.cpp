// Typing: a pair of bytes every 50 ms, each drawn with its shadow into the
// text surfaces and overlaid on the window alone, so the page is always
// complete in the surfaces for a repaint.
#include <algorithm>
#include <cstring>

#include "shell/common.h"
#include "shell/reading.h"
#include "text/backlog.h"
#include "text/text.h"

namespace Text {

bool TypeRun(std::string_view run, Surface& window) {
    const size_t length = std::min(run.find('\0'), run.size());
    // A piece is typed only while two bytes remain: a last odd byte is
    // left out, unless FastText takes the rest whole.
    for (size_t p = 0; p + 1 < length;) {
        const uint32_t start = Common::TickNow();
        // Read for every piece: switched on mid-run, it types the rest at
        // once. Skipping types as fast text does.
        const bool fast = FastText || Common::CurrentPace() == Common::Pace::Skip;
        const std::string_view piece = run.substr(p, fast ? length - p : 2);
        const int w = TextLayer.TextWidth(piece);
        const int h = TextLayer.TextHeight(piece);
        const int x = TextArea.Left + CursorX;
        const int y = TextArea.Top + CursorY;
        DrawPiece(TextLayer, TextMask, piece, x, y);
        OverlayText(window, {x, y, x + w + 1, y + h + 2});
        Backlog::Record(piece, x, y);
        Reading::Typed(int(piece.size() / 2));
        p += piece.size();
        // The bold overhang of one piece lies under the next.
        CursorX += w - 1;
        if (!Common::WaitUntil(start, fast ? 0 : PieceDelayMs)) return false;
    }
    return true;
}

bool PrintText(const char* text, Surface& window) {
    TextBusy = true;
    int remaining = int(std::strlen(text)), at = 0;
    while (remaining > 0) {
        const FittedRun fit = FitLine(text + at);
        if (!TypeRun(fit.run, window)) return false;
        remaining -= fit.n;
        at += fit.n;
        // Full when the line below the cursor would not fit, also after the
        // text's last run: the text then ends on the next-page mark.
        if (TextArea.Top + CursorY + 2 * LineHeight > TextArea.Bottom) {
            if (!PageMarkWait(window)) return false;
        } else if (remaining > 0) {
            NewLine();
        }
    }
    TextBusy = false;
    return true;
}

bool PrintLine(const char* text, Surface& window) {
    const bool result = PrintText(text, window);
    // After a page turn the next text starts at home, not a line below.
    if (!CursorAtHome()) NewLine();
    return result;
}

}  // namespace Text
