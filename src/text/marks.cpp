// The next-line and next-page marks: drawn into the text surfaces at the
// cursor, so that repaints and the hide/show toggle keep them, and the
// click waits they stand for. Also the module's start-up, which loads them.
#include <algorithm>
#include <string>

#include "cg/cg.h"
#include "platform/app.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/picture.h"
#include "shell/common.h"
#include "text/backlog.h"
#include "text/text.h"

namespace Text {

Surface LineMark, LineMarkMask, PageMark, PageMarkMask;

namespace {

// The marks start-up could not read, one file a line.
struct Unread {
    std::string text;
    bool broken = false;  // some file is there but cannot be read
    void Add(const std::string& why) { text += (text.empty() ? "" : "\r") + why; }
};

// A mark that cannot be read stays empty: the story goes on without it.
void LoadMark(Surface& mark, const char* file, Unread& unread) {
    mark = Surface();
    const std::string path = Common::DataPath(file);
    if (!platform::FileExists(path)) {
        unread.Add("Can't Open " + path);
        return;
    }
    try {
        platform::LoadBmpFile(platform::ResolvePath(path), mark);
    } catch (const platform::Error& e) {
        unread.Add(e.what());
        unread.broken = true;
    }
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
    Backlog::Clear();
    // Every mark that cannot be read is said in one box, one file a line,
    // so that whoever mends the data folder learns of them all at once.
    Unread unread;
    LoadMark(LineMark, "NEXTLINE.BTN", unread);
    LoadMark(LineMarkMask, "LINEMASK.BTN", unread);
    LoadMark(PageMark, "NEXTPAGE.BTN", unread);
    LoadMark(PageMarkMask, "PAGEMASK.BTN", unread);
    if (unread.text.empty()) return;
    if (unread.broken)
        platform::App::ShowException(unread.text);
    else
        platform::App::ShowMessage(unread.text);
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
