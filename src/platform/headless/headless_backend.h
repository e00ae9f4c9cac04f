#pragma once
// A backend without a screen, for tests: windows are in-memory canvases,
// time is a virtual clock that moves only when the program sleeps or waits,
// and events come from a script of (time, event) pairs. Message boxes are
// recorded and answered from a script; while one is up (for as long as the
// script says) paint and music events go to the program's handlers, mouse
// events and keys are dropped and the quit request ends it, as on a
// screen. A wait that nothing scheduled could ever end fails at once with
// platform::Fatal instead of hanging; the fake
// MIDI device's notifications do not count, since music that repeats would
// otherwise keep such a wait going for ever. A loop that keeps asking the
// backend for the time or for events while the clock never moves (a wait
// that never sleeps) fails the same way after a few million calls, and a
// test may bound the virtual time its run may take (FailPast). A player of
// the script (OnIdle) whose answers never end the wait they answer, while
// the clock stands still, fails after a thousand of them: each answer may
// cost a redraw, and a few million would hold the test up for hours.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/fake_midi.h"

namespace platform {

class HeadlessBackend : public Backend {
public:
    struct Window {
        WindowDesc desc;
        Surface canvas;
        bool visible = false;
        int raised = 0;  // how often it was brought to the front
    };
    struct Box {
        std::string text, caption;
        MessageKind kind = MessageKind::Information;
        bool confirm = false;
        uint32_t at = 0;  // virtual time it was shown
    };

    explicit HeadlessBackend(uint32_t startTick = 0);

    // --- script -------------------------------------------------------
    // Queues e at virtual time `at` (events at the same time keep order).
    void Schedule(uint32_t at, const Event& e) { Enqueue(at, e, false); }
    void ScheduleIn(uint32_t fromNow, const Event& e) { Schedule(now_ + fromNow, e); }
    // Queues e now, as if it had just arrived.
    void Push(const Event& e) { queue_.push_back(e); }
    // Answers for the coming Confirm boxes, in order; without one, OK.
    void AnswerConfirm(bool ok) { answers_.push_back(ok); }
    // Runs f whenever a box is shown (after it is recorded), e.g. to check
    // the screen or schedule more events.
    void OnBox(std::function<void(const Box&)> f) { onBox_ = std::move(f); }
    // How long each box stays up, in virtual time, before it is answered
    // (0, the default: at once). What OnBox queues counts as arriving while
    // it is up; what waited before it stays for the program.
    void SetBoxTime(uint32_t ms) { boxTime_ = ms; }

    // Runs f when the program waits for an event with no limit and nothing
    // more is scripted, before that counts as a hang: f may queue or
    // schedule what a reader would do then (a click at a click wait).
    void OnIdle(std::function<void()> f) { onIdle_ = std::move(f); }

    // Moving the clock past `tick` fails the run with platform::Fatal
    // (once; the bound is gone afterwards): a run that would go on for
    // ever, a story started again and again, fails its test instead of
    // holding it up.
    void FailPast(uint32_t tick) { bound_ = tick; }

    // --- what the program did -----------------------------------------
    const std::vector<Box>& Boxes() const { return boxes_; }
    Window& WindowOf(WindowId w);
    std::vector<WindowId> Windows() const;
    size_t Pending() const { return queue_.size(); }
    int Presents() const { return presents_; }
    // Runs f at every present that reaches the screen (none while held).
    void OnPresent(std::function<void()> f) { onPresent_ = std::move(f); }
    // The windows whose queued mouse input was dropped, one entry a purge.
    const std::vector<WindowId>& Purges() const { return purges_; }
    // The MIDI device's record of requests and its knobs.
    FakeMidi& MidiFake() { return midi_; }

    // --- display --------------------------------------------------------
    void SetDisplay(const DisplayMode& current, std::vector<DisplayMode> modes = {});
    // Switches fail from now on (false); a mode not on offer never switches.
    void SetModeSwitchResult(bool ok) { modeSwitchOk_ = ok; }
    // From now on creating a window fails with platform::Error(why).
    void FailWindowCreation(const std::string& why) { windowFailure_ = why; }
    const std::vector<DisplayMode>& ModeSwitches() const { return switches_; }
    // How often the program called LeaveFullScreen(), which gives the
    // display the mode SetDisplay() set even while switches fail.
    int FullScreenLeaves() const { return leaves_; }
    void Advance(uint32_t ms);  // moves the clock, delivering due events

    // --- Backend --------------------------------------------------------
    uint32_t Ticks() override {
        Spin();
        return now_;
    }
    void Sleep(uint32_t ms) override { Advance(ms); }
    bool WaitEvent(int timeoutMs) override;
    bool PollEvent(Event& e) override;
    void PostQuit() override;
    void PurgeMouse(WindowId w) override;
    void Present() override {
        Spin();
        if (presentsHeld_) return;
        ++presents_;
        if (onPresent_) onPresent_();
    }
    void HoldPresents(bool hold) override { presentsHeld_ = hold; }
    MidiDevice& Midi() override { return midi_; }

    WindowId CreateWindow(const WindowDesc& desc) override;
    void DestroyWindow(WindowId w) override;
    void ShowWindow(WindowId w, bool visible) override;
    bool WindowVisible(WindowId w) override;
    void RaiseWindow(WindowId w) override;
    void MoveWindow(WindowId w, int left, int top) override;
    void WindowPosition(WindowId w, int& left, int& top) override;
    void ResizeWindow(WindowId w, int width, int height) override;
    Surface& Canvas(WindowId w) override { return WindowOf(w).canvas; }
    bool AdoptCanvas(WindowId w, Surface& picture) override;

    void MessageBox(const std::string& text, const std::string& caption, MessageKind kind) override;
    bool Confirm(const std::string& text, const std::string& caption) override;
    void SetModalDispatch(std::function<void(const Event&)> dispatch) override {
        modalDispatch_ = std::move(dispatch);
    }

    DisplayMode CurrentDisplay() override { return current_; }
    bool EnumDisplayMode(int index, DisplayMode& mode) override;
    bool SetDisplayMode(const DisplayMode& mode) override;
    void LeaveFullScreen() override {
        ++leaves_;
        current_ = desktop_;
    }
    int MenuBarHeight() override { return 20; }

private:
    friend class FakeMidi;
    struct Scheduled {
        uint32_t at;
        uint64_t seq;
        Event e;
        bool device;  // sent by the fake MIDI device, not by the script
    };
    // The entry's number, by which a device may take it back.
    uint64_t Enqueue(uint32_t at, const Event& e, bool device);
    bool Unschedule(uint64_t seq);
    void DeliverDue();
    // The box's own time on screen; false when the quit request ended it.
    bool RunBox();
    // Counts a call made while the clock stands still; throws past the limit.
    void Spin();

    uint32_t now_;
    uint64_t seq_ = 0;
    std::vector<Scheduled> script_;  // kept sorted by (at, seq) distance from now
    std::deque<Event> queue_;
    std::map<WindowId, Window> windows_;
    WindowId nextId_ = 1;
    std::vector<Box> boxes_;
    std::deque<bool> answers_;
    std::function<void(const Box&)> onBox_;
    uint32_t boxTime_ = 0;
    std::function<void(const Event&)> modalDispatch_;
    std::function<void()> onIdle_;
    DisplayMode current_{1024, 768, 32, 60};
    DisplayMode desktop_ = current_;  // as the display was before any switch
    int leaves_ = 0;
    std::vector<DisplayMode> modes_;
    std::vector<DisplayMode> switches_;
    bool modeSwitchOk_ = true;
    std::string windowFailure_;
    int presents_ = 0;
    bool presentsHeld_ = false;
    std::function<void()> onPresent_;
    std::vector<WindowId> purges_;
    std::optional<uint32_t> bound_;
    uint64_t stillCalls_ = 0;  // calls since the clock last moved
    uint64_t stillIdles_ = 0;  // OnIdle's turns since the clock last moved
    FakeMidi midi_{*this};
};

}  // namespace platform
