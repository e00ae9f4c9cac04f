#pragma once
// Shared by the text window's tests: Shift-JIS written as readable UTF-8,
// and the program started with the text window shown over the dimmed
// title, with a way to act at chosen virtual times while a story waits.
#include <iconv.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "cg/cg.h"
#include "harness.h"
#include "shell/common.h"
#include "shell/form1.h"
#include "text/text.h"

namespace texttest {

// The story's bytes for a UTF-8 literal, converted here independently of
// the program's own (opposite) conversion.
inline std::string Sjis(std::string_view utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == iconv_t(-1)) throw std::runtime_error("no CP932 converter");
    std::string out(utf8.size() * 2, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size(), outLeft = out.size();
    char* dst = out.data();
    const size_t rc = iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    if (rc == size_t(-1)) throw std::runtime_error("not convertible to CP932: " + std::string(utf8));
    out.resize(out.size() - outLeft);
    return out;
}

inline std::string Repeat(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// A window of the test's own whose menu commands run scheduled checks and
// actions inside the program's waits.
class Probe : public platform::Form {
public:
    Probe() {
        platform::WindowDesc d;
        d.width = 8;
        d.height = 8;
        d.visible = false;
        CreateHandle(d);
    }
    ~Probe() override { DestroyHandle(); }
    void MenuCommand(int command) override { actions_.at(command)(); }
    int Add(std::function<void()> f) {
        actions_[++last_] = std::move(f);
        return last_;
    }

private:
    std::map<int, std::function<void()>> actions_;
    int last_ = 0;
};

// The program after start-up, with the text window shown over the dimmed
// title as a story shows it.
class TextWindow : public testutil::Started {
protected:
    void SetUp() override {
        testutil::Started::SetUp();
        probe_ = std::make_unique<Probe>();
        Main::MessageVisible = true;
        CG::ShowDimmed(Window());
    }
    void TearDown() override {
        probe_.reset();
        testutil::Started::TearDown();
    }

    platform::Surface& Window() { return Form1->Canvas(); }

    // Runs f when the virtual clock is `ms` past now, if a wait is pumping then.
    void At(uint32_t ms, std::function<void()> f) {
        platform::Event e;
        e.kind = platform::Event::Kind::MenuCommand;
        e.window = probe_->Handle();
        e.command = probe_->Add(std::move(f));
        sys.ScheduleIn(ms, e);
    }
    void LeftClickIn(uint32_t ms) { sys.ScheduleIn(ms, testutil::Click(Form1->Handle())); }
    void PressIn(uint32_t ms, platform::MouseButton b) { sys.ScheduleIn(ms, testutil::Click(Form1->Handle(), 300, 300, b)); }
    void StopIn(uint32_t ms) {
        At(ms, [] { Common::AbortRequested = true; });
    }

private:
    std::unique_ptr<Probe> probe_;
};

// Equal size and equal colour at every pixel.
inline bool SameImage(const platform::Surface& a, const platform::Surface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.ColorAt(x, y) != b.ColorAt(x, y)) return false;
    return true;
}

// `part` lies in `whole` with its top-left at (x, y), pixel for pixel as
// far as `whole` reaches.
inline bool Holds(const platform::Surface& whole, int x, int y, const platform::Surface& part) {
    if (part.Empty()) return false;
    for (int py = 0; py < part.Height(); ++py)
        for (int px = 0; px < part.Width(); ++px) {
            const int wx = x + px, wy = y + py;
            if (wx < 0 || wy < 0 || wx >= whole.Width() || wy >= whole.Height()) continue;
            if (whole.ColorAt(wx, wy) != part.ColorAt(px, py)) return false;
        }
    return true;
}

// What the overlay of `image` through `mask` at (x, y) leaves on a window
// that showed `before`: the image where the mask is black, `before` elsewhere.
inline bool Overlaid(const platform::Surface& window, const platform::Surface& before, int x, int y,
                     const platform::Surface& image, const platform::Surface& mask) {
    for (int py = 0; py < image.Height(); ++py)
        for (int px = 0; px < image.Width(); ++px) {
            const int wx = x + px, wy = y + py;
            if (wx < 0 || wy < 0 || wx >= window.Width() || wy >= window.Height()) continue;
            const bool shows = mask.ColorAt(px, py) == platform::clBlack;
            if (window.ColorAt(wx, wy) != (shows ? image.ColorAt(px, py) : before.ColorAt(wx, wy))) return false;
        }
    return true;
}

}  // namespace texttest
