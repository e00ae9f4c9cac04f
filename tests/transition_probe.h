#pragma once
// Looking inside the timed transitions on the virtual clock: a hidden
// window whose menu commands, scheduled at chosen times, run a check (or a
// stop request) inside whatever wait is running then; and raw access to
// pixels as the fades see them.
#include <cstring>
#include <functional>
#include <vector>

#include "platform/app.h"
#include "platform/headless/headless_backend.h"

namespace testutil {

class FrameProbe : public platform::Form {
public:
    explicit FrameProbe(platform::HeadlessBackend& sys) : sys_(sys) {
        platform::WindowDesc d;
        d.width = d.height = 1;
        d.visible = false;
        CreateHandle(d);
    }
    ~FrameProbe() override { DestroyHandle(); }

    // Runs f at virtual time `at`.
    void At(uint32_t at, std::function<void()> f) {
        platform::Event e;
        e.kind = platform::Event::Kind::MenuCommand;
        e.window = Handle();
        e.command = int(actions_.size());
        actions_.push_back(std::move(f));
        sys_.Schedule(at, e);
    }
    void MenuCommand(int command) override { actions_.at(size_t(command))(); }

private:
    platform::HeadlessBackend& sys_;
    std::vector<std::function<void()>> actions_;
};

// The channels of one pixel as stored: bytes (B, G, R and at 32 bits the
// fourth byte) or, for 5-5-5 words, red, green and blue.
inline std::vector<int> RawPixel(const platform::Surface& s, int x, int y) {
    const uint8_t* p = s.Row(y) + size_t(x) * s.BytesPerPixel();
    if (s.Depth() == 16) {
        const unsigned w = p[0] | (p[1] << 8);
        return {int((w >> 10) & 31), int((w >> 5) & 31), int(w & 31)};
    }
    return std::vector<int>(p, p + s.BytesPerPixel());
}

// Every pixel of s set to the same raw channels (as RawPixel gives them).
inline void FillRaw(platform::Surface& s, const std::vector<int>& raw) {
    uint8_t px[4] = {};
    if (s.Depth() == 16) {
        const unsigned w = (unsigned(raw.at(0)) << 10) | (unsigned(raw.at(1)) << 5) | unsigned(raw.at(2));
        px[0] = uint8_t(w);
        px[1] = uint8_t(w >> 8);
    } else {
        for (int i = 0; i < s.BytesPerPixel(); ++i) px[i] = uint8_t(raw.at(size_t(i)));
    }
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) std::memcpy(s.Row(y) + size_t(x) * s.BytesPerPixel(), px, size_t(s.BytesPerPixel()));
    s.Touch();
}

inline bool SameColumn(const platform::Surface& a, const platform::Surface& b, int x) {
    const int bpp = a.BytesPerPixel();
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.Row(y) + size_t(x) * bpp, b.Row(y) + size_t(x) * bpp, size_t(bpp)) != 0) return false;
    return true;
}

// Whether dim holds back at half brightness, channel by channel, over
// back's size.
inline bool HalfOf(const platform::Surface& dim, const platform::Surface& back) {
    if (dim.Width() < back.Width() || dim.Height() < back.Height()) return false;
    for (int y = 0; y < back.Height(); ++y)
        for (int x = 0; x < back.Width(); ++x) {
            std::vector<int> d = RawPixel(dim, x, y), b = RawPixel(back, x, y);
            for (size_t i = 0; i < b.size(); ++i)
                if (d[i] != b[i] >> 1) return false;
        }
    return true;
}

}  // namespace testutil
