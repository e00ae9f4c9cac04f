#pragma once
// The story played as the menu's start command plays it, on the headless
// backend and its virtual clock, by a reader who clicks at every click wait
// the moment it begins. The platform stays up for the player's lifetime, so
// that what is drawn afterwards (the contact sheet's labels) finds its fonts.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "scenario/story.h"

namespace autoplay {

struct ClickWait {
    uint32_t at = 0;   // virtual ms from the start of the story
    size_t step = 0;   // the trace entry of the step that waited (traced once it ended)
    int scene = 0;
    int page = 1;      // within the scene, from 1
    bool endsPage = false;
};

class Player {
public:
    // `depth`: the display's bits per pixel, 16, 24 or 32.
    explicit Player(int depth);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Called at each click wait as it begins, with the game window's canvas
    // (the mark drawn) and the wait's number from 0.
    std::function<void(const platform::Surface& canvas, size_t wait)> onWait;

    // Runs the whole story; platform::Fatal when it waits for something
    // no reader could give.
    void Play();

    const std::vector<Scenario::TraceEntry>& Trace() const { return trace_; }
    const std::vector<ClickWait>& Waits() const { return waits_; }
    uint32_t VirtualMs() const { return end_ - begin_; }
    uint32_t Begin() const { return begin_; }
    const std::vector<platform::HeadlessBackend::Box>& Boxes() const { return sys_.Boxes(); }
    // A consulted step answered false: the story stopped before its end.
    bool Stopped() const;

    // After Play: つづきから at click wait `place` (from 1), timed in real
    // milliseconds from the choice to the first frame shown, which is that
    // wait's picture; the story stops there. Negative when it never came.
    double ResumeMs(int place);

private:
    void ClickWaitBegins();
    void StepTraced(const Scenario::TraceEntry& e);
    void SettleWait();
    void NumberPages();

    platform::HeadlessBackend sys_;
    std::string userHome_;  // the XDG folders of the run, not the user's own
    std::vector<Scenario::TraceEntry> trace_;
    std::vector<ClickWait> waits_;
    bool waitOpen_ = false;  // the last wait's step has not been traced yet
    uint32_t begin_ = 0, end_ = 0;
};

}  // namespace autoplay
