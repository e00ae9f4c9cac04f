#pragma once
// The demo story on the headless backend: started as the menu starts it,
// with a reader who clicks whenever a click wait has nothing else coming,
// and every step the story runs kept from its trace.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cg/cg.h"
#include "harness.h"
#include "menu/menuform.h"
#include "platform/files.h"
#include "platform/picture.h"
#include "scenario/story.h"
#include "shell/common.h"
#include "shell/form1.h"
#include "text/text.h"

namespace testutil {

class StoryRun : public Started {
protected:
    // The virtual time the whole story takes when every click wait is
    // answered at once (tests/data/story_steps.txt).
    static constexpr uint32_t kStoryMs = 332750;

    // The test's bound on virtual time, from now: `stories` whole runs and
    // half a run more. Past it the backend fails the test with a message,
    // where a run that never ends (a story started again and again, a
    // click wait answered by something that starts the next) would hold
    // the test binary up for as long as the machine lets it.
    void BoundStories(double stories) { sys.FailPast(sys.Ticks() + uint32_t(kStoryMs * (stories + 0.5))); }

    void SetUp() override {
        Started::SetUp();
        BoundStories(1);
        Scenario::Trace = [this](const Scenario::TraceEntry& e) {
            trace.push_back(e);
            if (onStep) onStep(e);
        };
        sys.OnIdle([this] {
            if (!Common::ClickPending) return;
            ++clickWaits;
            if (atClickWait && atClickWait()) return;  // the test answered this wait itself
            // A hidden text window takes no click: the reader shows it first.
            if (!Main::MessageVisible)
                sys.ScheduleIn(clickDelay, Click(Form1->Handle(), 320, 240, platform::MouseButton::Right));
            sys.ScheduleIn(clickDelay, Click(Form1->Handle(), 320, 240));
        });
    }
    void TearDown() override {
        Scenario::Trace = nullptr;
        Started::TearDown();
    }

    // The picture a data file holds, at the display's depth.
    static platform::Surface Picture(const std::string& relative) {
        platform::Surface s;
        platform::LoadJpegFile(platform::ResolvePath(Common::DataPath(relative)), s);
        return s;
    }
    static bool AllOf(const platform::Surface& s, platform::Color c) {
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x)
                if (s.ColorAt(x, y) != c) return false;
        return true;
    }
    static bool TextLayersClear() { return AllOf(Text::TextLayer, platform::clBlack) && AllOf(Text::TextMask, platform::clWhite); }

    // The music files opened, in order, by name.
    std::vector<std::string> PiecesOpened() {
        std::vector<std::string> names;
        for (const auto& r : sys.MidiFake().Requests())
            if (r.op == "open" && r.result == 0) names.push_back(std::filesystem::path(r.path).filename().string());
        return names;
    }
    // The steps traced whose name is `step`.
    std::vector<Scenario::TraceEntry> Steps(const std::string& step) const {
        std::vector<Scenario::TraceEntry> out;
        for (const auto& e : trace)
            if (e.step == step) out.push_back(e);
        return out;
    }

    // A copy of the data set to spoil, made the program's folder.
    void UseDataCopy(TempDir& dir) {
        for (const char* sub : {"BG", "CHR", "EVENT", "music"})
            std::filesystem::copy(Common::AppDir + sub, dir.Path() + sub, std::filesystem::copy_options::recursive);
        Common::AppDir = dir.Path();
    }

    std::vector<Scenario::TraceEntry> trace;
    std::function<void(const Scenario::TraceEntry&)> onStep;  // after each traced step
    std::function<bool()> atClickWait;  // true when it answered the wait itself
    uint32_t clickDelay = 0;
    int clickWaits = 0;
};

}  // namespace testutil
