#include "autoplay/player.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "menu/menuform.h"
#include "platform/app.h"
#include "settings/place.h"
#include "shell/common.h"
#include "shell/form1.h"
#include "shell/program.h"
#include "text/text.h"

namespace autoplay {

namespace {
// A press in the middle of the game window.
platform::Event Click(platform::MouseButton button) {
    platform::Event e;
    e.kind = platform::Event::Kind::MouseDown;
    e.window = Form1->Handle();
    e.x = TForm1::ClientWidth / 2;
    e.y = TForm1::ClientHeight / 2;
    e.button = button;
    return e;
}
}  // namespace

Player::Player(int depth) : sys_(1000) {
    // The place the story notes at its click waits, and any setting, go to
    // a folder of the run's own: the reader's own place stays where it is.
    std::string home = (std::filesystem::temp_directory_path() / "kanarie-autoplay-XXXXXX").string();
    if (::mkdtemp(home.data()) != nullptr) userHome_ = home;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"})
        ::setenv(name, (userHome_.empty() ? std::string("/nonexistent") : userHome_ + "/" + name).c_str(), 1);
    platform::SetSys(&sys_);
    platform::App::Initialize();
    sys_.SetDisplay({1024, 768, depth, 60});
    Program::StartModules();
    Program::CreateForms();
    Scenario::Trace = [this](const Scenario::TraceEntry& e) { StepTraced(e); };
    sys_.OnIdle([this] {
        if (Common::ClickPending) ClickWaitBegins();
    });
}

Player::~Player() {
    Scenario::Trace = nullptr;
    sys_.OnIdle(nullptr);
    Program::ShutDownModules();
    Program::DestroyForms();
    platform::App::Finalize();
    platform::SetSys(nullptr);
    std::error_code ec;
    if (!userHome_.empty()) std::filesystem::remove_all(userHome_, ec);
}

double Player::ResumeMs(int place) {
    using Clock = std::chrono::steady_clock;
    Scenario::Trace = nullptr;
    Place::Note(place);
    Clock::time_point chosen;
    double ms = -1;
    sys_.OnPresent([&] {
        if (ms < 0) ms = std::chrono::duration<double, std::milli>(Clock::now() - chosen).count();
    });
    sys_.OnIdle([this] {
        if (!Common::ClickPending) return;
        Common::AbortRequested = true;  // the story stops at the wait it resumed at
        platform::Event paint;
        paint.window = Form1->Handle();
        sys_.Push(paint);
    });
    chosen = Clock::now();
    MenuForm->ContinueGameClick();
    sys_.OnPresent(nullptr);
    sys_.OnIdle(nullptr);
    return ms;
}

void Player::Play() {
    begin_ = sys_.Ticks();
    // What ran before a failure is kept, complete, for the trace.
    auto finish = [this] {
        end_ = sys_.Ticks();
        if (waitOpen_) SettleWait();
        NumberPages();
    };
    try {
        MenuForm->GameStartClick();
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

bool Player::Stopped() const {
    return std::any_of(trace_.begin(), trace_.end(), [](const auto& e) { return e.consulted && !e.result; });
}

void Player::ClickWaitBegins() {
    // Two waits in one step (a text running over a page): the first ended
    // when the second began.
    if (waitOpen_) SettleWait();
    ClickWait w;
    w.at = sys_.Ticks() - begin_;
    w.step = trace_.size();
    waits_.push_back(w);
    waitOpen_ = true;
    // From here the text layer's changed area tells whether the click
    // cleared the page (see SettleWait).
    Text::TextLayer.TakeChanged();
    if (onWait) onWait(Form1->Canvas(), waits_.size() - 1);
    // A hidden text window takes no click: the reader shows it first.
    if (!Main::MessageVisible) sys_.ScheduleIn(0, Click(platform::MouseButton::Right));
    sys_.ScheduleIn(0, Click(platform::MouseButton::Left));
}

void Player::StepTraced(const Scenario::TraceEntry& e) {
    trace_.push_back(e);
    if (waitOpen_) SettleWait();
}

// A page ends at a page mark, whether the story asks for it or a text
// fills the page, and the click that answers it clears the whole text
// layer before the step goes on; typing and line marks only ever touch
// the text area inside it. So the wait ended its page when, by the end of
// its step (or the next wait within it), the text layer changed as a whole.
void Player::SettleWait() {
    const platform::Rect changed = Text::TextLayer.TakeChanged();
    waits_.back().endsPage = changed.Left == 0 && changed.Top == 0 && changed.Right == Text::TextLayer.Width() &&
                             changed.Bottom == Text::TextLayer.Height();
    waitOpen_ = false;
}

// Scenes come from the step each wait happened in; pages are counted
// within a scene, from 1.
void Player::NumberPages() {
    int scene = -1, page = 1;
    for (ClickWait& w : waits_) {
        w.scene = w.step < trace_.size() ? trace_[w.step].scene : trace_.empty() ? 0 : trace_.back().scene;
        if (w.scene != scene) page = 1;
        scene = w.scene;
        w.page = page;
        if (w.endsPage) ++page;
    }
}

}  // namespace autoplay
