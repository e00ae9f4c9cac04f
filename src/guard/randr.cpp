/*
 * Reads the X server's CRTC layout and puts an earlier one back. Both directions note the running
 * error count first and succeed only if it has not moved by the end, because a refused request may
 * show up only in the error handler. CountXErrors has to run before either, or Xlib's default
 * handler stays in force.
 */
#include "guard/randr.h"

namespace Guard {

namespace {

int g_errors = 0;
std::string g_lastError;

// Xlib's default handler would end the guard at the first refusal, and with
// it the one chance to give the display back. Quiet: whoever made the
// request sees it fail, and says what that means.
int CountError(Display* d, XErrorEvent* e) {
    char text[128];
    XGetErrorText(d, e->error_code, text, sizeof text);
    g_lastError = std::string(text) + " (request " + std::to_string(e->request_code) + "." +
                  std::to_string(e->minor_code) + ")";
    ++g_errors;
    return 0;
}

bool ReadOnce(Display* d, ScreenConfig& out) {
    const int errors = g_errors;
    const Window root = DefaultRootWindow(d);
    Window ignored;
    int x, y;
    unsigned w, h, border, depth;
    if (!XGetGeometry(d, root, &ignored, &x, &y, &w, &h, &border, &depth)) return false;
    // The resources as the server has them, without probing the outputs
    // again (XRRGetScreenResources may take a monitor's time to answer).
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(d, root);
    if (res == nullptr) return false;
    // Cleared on each try, so that a retry does not append its CRTCs to those of a try that failed
    // halfway.
    out = {};
    out.width = int(w);
    out.height = int(h);
    out.mmWidth = DisplayWidthMM(d, DefaultScreen(d));
    out.mmHeight = DisplayHeightMM(d, DefaultScreen(d));
    bool ok = true;
    for (int i = 0; i < res->ncrtc && ok; ++i) {
        XRRCrtcInfo* info = XRRGetCrtcInfo(d, res, res->crtcs[i]);
        if (info == nullptr) {
            ok = false;
            break;
        }
        // The outputs are copied into a vector of their own, as the array they come from is freed
        // with info on the next line.
        out.crtcs.push_back({res->crtcs[i], info->mode, info->x, info->y, info->width, info->height, info->rotation,
                             std::vector<RROutput>(info->outputs, info->outputs + info->noutput)});
        XRRFreeCrtcInfo(info);
    }
    XRRFreeScreenResources(res);
    return ok && g_errors == errors;
}

}  // namespace

void CountXErrors() { XSetErrorHandler(CountError); }

int XErrorCount() { return g_errors; }

std::string LastXError() { return g_lastError; }

bool ReadScreenConfig(Display* d, ScreenConfig& out) {
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XRRQueryExtension(d, &event, &error) || !XRRQueryVersion(d, &major, &minor) ||
        (major == 1 && minor < 2))
        return false;
    for (int attempt = 0; attempt < 3; ++attempt)
        if (ReadOnce(d, out)) return true;
    return false;
}

bool PutBack(Display* d, const ScreenConfig& saved, const ScreenConfig& now) {
    const Window root = DefaultRootWindow(d);
    const int errors = g_errors;
    XGrabServer(d);
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(d, root);
    bool ok = res != nullptr;
    std::vector<const Crtc*> changed;
    for (const Crtc& crtc : saved.crtcs) {
        // A CRTC that is no longer in `now` is passed over, and one already in its saved mode is
        // left running. `changed` points into saved.crtcs, which stays untouched throughout.
        const Crtc* current = FindCrtc(now, crtc.id);
        if (current != nullptr && current->mode != crtc.mode) changed.push_back(&crtc);
    }
    // Every changed CRTC goes off before the resize, because the server refuses a screen size that
    // an active CRTC does not fit in. After the first refusal the remaining steps are skipped.
    for (const Crtc* crtc : changed)
        if (ok) ok = XRRSetCrtcConfig(d, res, crtc->id, CurrentTime, 0, 0, None, crtc->rotation, nullptr, 0) == Success;
    if (ok && (saved.width != now.width || saved.height != now.height)) {
        XRRSetScreenSize(d, root, saved.width, saved.height, saved.mmWidth, saved.mmHeight);
        // The resize request has no reply, so the sync makes the server handle it and deliver any
        // error now. Such an error does not clear ok; it counts in the comparison at the end.
        XSync(d, False);
    }
    for (const Crtc* crtc : changed) {
        if (!ok) break;
        if (crtc->mode == None) continue;  // it was off, and is off now
        ok = XRRSetCrtcConfig(d, res, crtc->id, CurrentTime, crtc->x, crtc->y, crtc->mode, crtc->rotation,
                              const_cast<RROutput*>(crtc->outputs.data()), int(crtc->outputs.size())) == Success;
    }
    if (res != nullptr) XRRFreeScreenResources(res);
    // Reached on failure too, since a grab left in place would keep other clients waiting. The
    // sync after it sends the release and collects late errors before the count is compared.
    XUngrabServer(d);
    XSync(d, False);
    return ok && g_errors == errors;
}

}  // namespace Guard
