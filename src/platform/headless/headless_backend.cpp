#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <utility>

#include "platform/error.h"

namespace platform {

HeadlessBackend::HeadlessBackend(uint32_t startTick) : now_(startTick) { modes_ = {current_}; }

uint64_t HeadlessBackend::Enqueue(uint32_t at, const Event& e, bool device) {
    // Order by distance from now, so that a script may cross the wrap of
    // the 32-bit tick; an event in the past counts as due now.
    auto dist = [this](uint32_t t) { return std::max<int32_t>(0, int32_t(t - now_)); };
    Scheduled s{at, seq_++, e, device};
    auto pos = std::find_if(script_.begin(), script_.end(),
                            [&](const Scheduled& o) { return dist(o.at) > dist(at); });
    script_.insert(pos, s);
    return s.seq;
}

bool HeadlessBackend::Unschedule(uint64_t seq) {
    return std::erase_if(script_, [seq](const Scheduled& s) { return s.seq == seq; }) > 0;
}

void HeadlessBackend::DeliverDue() {
    while (!script_.empty() && int32_t(script_.front().at - now_) <= 0) {
        queue_.push_back(script_.front().e);
        script_.erase(script_.begin());
    }
}

void HeadlessBackend::Spin() {
    // Far more than any real run makes between two ticks (a whole story
    // under fast text makes a few thousand).
    constexpr uint64_t kLimit = 5'000'000;
    if (++stillCalls_ > kLimit) {
        stillCalls_ = 0;
        throw Fatal("headless: the clock has stood at tick " + std::to_string(now_) + " for " +
                    std::to_string(kLimit) + " calls: a wait that never sleeps or blocks");
    }
}

void HeadlessBackend::Advance(uint32_t ms) {
    if (ms != 0) stillCalls_ = stillIdles_ = 0;
    now_ += ms;
    if (bound_ && int32_t(now_ - *bound_) > 0) {
        const uint32_t bound = *bound_;
        bound_.reset();  // the test's own clean-up may go on
        throw Fatal("headless: virtual time ran past the test's bound (tick " + std::to_string(bound) + ", now " +
                    std::to_string(now_) + "): a run that should have ended by then goes on");
    }
    DeliverDue();
}

bool HeadlessBackend::WaitEvent(int timeoutMs) {
    HeadlessBackend::Present();  // what was drawn is shown first, as on a real display
    if (timeoutMs < 0) Midi().Idle();
    DeliverDue();
    if (!queue_.empty()) return true;
    auto scripted = [this] {
        return std::any_of(script_.begin(), script_.end(), [](const Scheduled& s) { return !s.device; });
    };
    if (timeoutMs < 0 && !scripted() && onIdle_) {
        // The player of the script may answer now (click a wait, say). A
        // reader answers a wait a few times at most before the story moves
        // on; answers that never end it (a click taken for something else)
        // would go on for ever at one tick.
        constexpr uint64_t kIdleLimit = 1000;
        if (++stillIdles_ > kIdleLimit) {
            stillIdles_ = 0;
            throw Fatal("headless: the script answered the program's wait " + std::to_string(kIdleLimit) +
                        " times at tick " + std::to_string(now_) + " and the wait goes on: its answers never end it");
        }
        onIdle_();
        DeliverDue();
        if (!queue_.empty()) return true;
    }
    if (timeoutMs < 0 && !scripted())
        throw Fatal("headless: the program waits for an event at tick " + std::to_string(now_) +
                    " but the script has nothing more to send");
    if (!script_.empty()) {
        int32_t dist = int32_t(script_.front().at - now_);
        if (timeoutMs < 0 || dist <= timeoutMs) {
            Advance(uint32_t(dist));
            return true;
        }
    }
    Advance(uint32_t(timeoutMs));
    return !queue_.empty();
}

bool HeadlessBackend::PollEvent(Event& e) {
    Spin();
    DeliverDue();
    if (queue_.empty()) return false;
    e = queue_.front();
    queue_.pop_front();
    return true;
}

void HeadlessBackend::PostQuit() {
    Event e;
    e.kind = Event::Kind::Quit;
    queue_.push_back(e);
}

void HeadlessBackend::PurgeMouse(WindowId w) {
    purges_.push_back(w);
    std::erase_if(queue_, [w](const Event& e) {
        return e.window == w && (e.kind == Event::Kind::MouseMove || e.kind == Event::Kind::MouseDown ||
                                 e.kind == Event::Kind::MouseUp || e.kind == Event::Kind::MouseWheel);
    });
}

HeadlessBackend::Window& HeadlessBackend::WindowOf(WindowId w) {
    auto it = windows_.find(w);
    if (it == windows_.end()) throw Fatal("headless: no window " + std::to_string(w));
    return it->second;
}

std::vector<WindowId> HeadlessBackend::Windows() const {
    std::vector<WindowId> ids;
    for (const auto& [id, win] : windows_) ids.push_back(id);
    return ids;
}

WindowId HeadlessBackend::CreateWindow(const WindowDesc& desc) {
    if (!windowFailure_.empty()) throw Error(windowFailure_);
    WindowId id = nextId_++;
    Window& win = windows_[id];
    win.desc = desc;
    win.visible = desc.visible;
    win.canvas.SetSize(desc.width, desc.height);
    win.canvas.brush.SetColor(desc.background);
    win.canvas.FillRect({0, 0, desc.width, desc.height});
    return id;
}

void HeadlessBackend::DestroyWindow(WindowId w) { windows_.erase(w); }
void HeadlessBackend::ShowWindow(WindowId w, bool visible) { WindowOf(w).visible = visible; }
bool HeadlessBackend::WindowVisible(WindowId w) { return WindowOf(w).visible; }
void HeadlessBackend::RaiseWindow(WindowId w) { ++WindowOf(w).raised; }

void HeadlessBackend::MoveWindow(WindowId w, int left, int top) {
    WindowOf(w).desc.left = left;
    WindowOf(w).desc.top = top;
}

void HeadlessBackend::WindowPosition(WindowId w, int& left, int& top) {
    left = WindowOf(w).desc.left;
    top = WindowOf(w).desc.top;
}

void HeadlessBackend::ResizeWindow(WindowId w, int width, int height) {
    Window& win = WindowOf(w);
    win.desc.width = width;
    win.desc.height = height;
    win.canvas.SetSize(width, height);
}

bool HeadlessBackend::AdoptCanvas(WindowId w, Surface& picture) {
    Surface& canvas = WindowOf(w).canvas;
    if (picture.Width() != canvas.Width() || picture.Height() != canvas.Height() || picture.Depth() != canvas.Depth())
        return false;
    canvas.AdoptPixels(std::move(picture));
    return true;
}

bool HeadlessBackend::RunBox() {
    DeliverDue();
    auto isQuit = [](const Event& e) { return e.kind == Event::Kind::Quit; };
    if (std::any_of(queue_.begin(), queue_.end(), isQuit)) return false;
    // Events from `kept` on arrived while the box is up.
    size_t kept = queue_.size();
    if (onBox_) onBox_(boxes_.back());
    const uint32_t end = now_ + boxTime_;
    while (true) {
        while (kept < queue_.size()) {
            const Event e = queue_[kept];
            if (isQuit(e)) return false;  // it stays queued, for the program
            const bool handled = (e.kind == Event::Kind::Paint || e.kind == Event::Kind::MusicNotify) &&
                                 modalDispatch_;
            // The box takes the keys as its own and the pointer's input to
            // the other windows is lost, as on a screen.
            const bool dropped = e.kind == Event::Kind::MouseMove || e.kind == Event::Kind::MouseDown ||
                                 e.kind == Event::Kind::MouseUp || e.kind == Event::Kind::KeyDown;
            if (!handled && !dropped) {
                ++kept;
                continue;
            }
            queue_.erase(queue_.begin() + ptrdiff_t(kept));
            if (handled) {
                const auto dispatch = modalDispatch_;  // a handler may set another
                dispatch(e);
                kept = std::min(kept, queue_.size());  // or take events itself
            }
        }
        const int32_t left = int32_t(end - now_);
        if (left <= 0) return true;
        uint32_t step = uint32_t(left);
        if (!script_.empty()) step = std::min(step, uint32_t(std::max<int32_t>(0, int32_t(script_.front().at - now_))));
        Advance(step);
    }
}

void HeadlessBackend::MessageBox(const std::string& text, const std::string& caption, MessageKind kind) {
    boxes_.push_back({text, caption, kind, false, now_});
    RunBox();
}

bool HeadlessBackend::Confirm(const std::string& text, const std::string& caption) {
    boxes_.push_back({text, caption, MessageKind::Information, true, now_});
    // Closed by the quit request: Cancel, and the script's answer is kept
    // for the next box.
    if (!RunBox()) return false;
    if (answers_.empty()) return true;
    bool ok = answers_.front();
    answers_.pop_front();
    return ok;
}

void HeadlessBackend::SetDisplay(const DisplayMode& current, std::vector<DisplayMode> modes) {
    current_ = desktop_ = current;
    modes_ = modes.empty() ? std::vector<DisplayMode>{current} : std::move(modes);
}

bool HeadlessBackend::EnumDisplayMode(int index, DisplayMode& mode) {
    if (index < 0 || size_t(index) >= modes_.size()) return false;
    mode = modes_[size_t(index)];
    return true;
}

bool HeadlessBackend::SetDisplayMode(const DisplayMode& mode) {
    switches_.push_back(mode);
    const bool ok = modeSwitchOk_ && std::find(modes_.begin(), modes_.end(), mode) != modes_.end();
    if (ok) current_ = mode;
    return ok;
}

}  // namespace platform
