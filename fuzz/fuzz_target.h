#pragma once
// The contract both picture fuzzers check on every input: a decoder either
// fills the surface with an acceptable picture, or throws platform::Error
// and leaves the surface exactly as it was. Anything else aborts, and so
// does any crash, leak or oversized allocation the sanitizers see.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/error.h"
#include "platform/surface.h"

inline void CheckDecoder(void (*decode)(const uint8_t*, size_t, platform::Surface&), const uint8_t* data,
                         size_t size) {
    static const int kDepths[] = {16, 24, 32};
    platform::Surface s(kDepths[size % 3]);  // every depth gets its share of inputs
    s.SetSize(2, 2);
    s.SetPixel(1, 1, platform::RGB(1, 2, 255));
    const platform::Color before = s.ColorAt(1, 1);
    try {
        decode(data, size, s);
    } catch (const platform::Error&) {
        if (s.Width() != 2 || s.Height() != 2 || s.ColorAt(1, 1) != before) std::abort();
        return;
    }
    if (s.Empty() || !platform::SizeAcceptable(s.Width(), s.Height())) std::abort();
}
