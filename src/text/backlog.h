#pragma once
// Looking back: every piece of text typed in a story, kept page by page as
// the reader saw it (where each piece stood, not the pixels), and the view
// that shows those pages again over the dimmed scene at a click wait.
//
// A page ends where the text window is cleared; the marks are not kept.
// While the view is open the window shows an earlier page; closing it
// puts back exactly what the window showed before it opened.
#include <string>
#include <string_view>

#include "platform/surface.h"

namespace Backlog {

// A fresh history, with the view closed: a story starts.
void Clear();
// A piece typed at (x, y) of the text surfaces onto the current page.
void Record(std::string_view piece, int x, int y);
// The text surfaces were cleared: the current page, if it holds text, is over.
void PageCleared();
// Pages held, the current one (typed so far) last.
int Pages();
// Page i's bytes, its pieces in the order they were typed.
std::string PageText(int i);
// Page i drawn into a pair of text surfaces as the text window drew it.
void DrawPage(int i, platform::Surface& layer, platform::Surface& mask, int width, int height);

bool Viewing();
// The view over `window`, at the page before the current one (the current
// one if there is none before); false, and nothing shown, with no text at all.
bool Open(platform::Surface& window);
// One page back (it stays at the first), or one forward; forward past the
// newest page closes the view.
void Back(platform::Surface& window);
void Forward(platform::Surface& window);
// The window as it was when the view opened.
void Close(platform::Surface& window);
// The page on view drawn again (the window was uncovered).
void Repaint(platform::Surface& window);
// The page on view, counted from 0.
int PageShown();

}  // namespace Backlog
