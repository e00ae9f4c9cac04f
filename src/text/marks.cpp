// The next-line and next-page marks: drawn into the text surfaces at the
// cursor, so that repaints and the hide/show toggle keep them, and the
// click waits they stand for. Also the module's start-up, which loads them.
#include <algorithm>

#include "cg/cg.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/picture.h"
#include "shell/common.h"
#include "text/text.h"

namespace Text {

Surface LineMark, LineMarkMask, PageMark, PageMarkMask;

namespace {

// A mark that cannot be read is said once, like any missing picture, and
// then stays empty: the story goes on without it.
void LoadMark(Surface& mark, const char* file) {
    mark = Surface();
    const std::string path = Common::DataPath(file);
    if (!platform::FileExists(path)) {
        platform::App::ShowMessage("Can't Open " + path);
        return;
    }
    platform::App::Guarded([&] { platform::LoadBmpFile(platform::ResolvePath(path), mark); });
}

void DrawMark(const Surface& mark, const Surface& mask, Surface& window) {
    // The picture's own size, as far as its mask covers it: a colour pixel
    // without mask under it would break the overlay.
    const int w = std::min(mark.Width(), mask.Width());
    const int h = std::min(mark.Height(), mask.Height());
    const platform::Rect source{0, 0, w, h};
    const int left = TextArea.Left + CursorX, top = TextArea.Top + CursorY;
    const platform::Rect dest{left, top, left + w, top + h};
    TextLayer.CopyRect(dest, mark, source);
    TextMask.CopyRect(dest, mask, source);
    OverlayText(window, dest);
}

}  // namespace

void StartUp() {
    FastText = false;
    TextBusy = false;
    CursorX = CursorY = 0;
    LoadMark(LineMark, "NEXTLINE.BTN");
    LoadMark(LineMarkMask, "LINEMASK.BTN");
    LoadMark(PageMark, "NEXTPAGE.BTN");
    LoadMark(PageMarkMask, "PAGEMASK.BTN");
}

bool LineMarkWait(Surface& window) {
    // The reader may hide the text window while the story waits.
    TextBusy = false;
    DrawMark(LineMark, LineMarkMask, window);
    NewLine();
    const bool result = Common::WaitClick();
    TextBusy = true;
    return result;
}

bool PageMarkWait(Surface& window) {
    TextBusy = false;
    DrawMark(PageMark, PageMarkMask, window);
    if (!Common::WaitClick()) return false;
    ClearPage(window);
    TextBusy = true;
    return true;
}

void ClearPage(Surface& window) {
    ResetCursor();
    ClearTextLayers();
    CG::ShowDimmed(window);
}

}  // namespace Text
