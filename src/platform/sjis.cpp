#include "platform/sjis.h"

#include <iconv.h>

#include <cerrno>

#include "platform/error.h"

namespace platform {

namespace {
constexpr char kStray[] = "\xEF\xBD\xA5";  // U+FF65 HALFWIDTH KATAKANA MIDDLE DOT

// "CP932" and not "SHIFT_JIS": only the Windows table maps 81 60 to the
// full-width tilde and has the NEC and IBM extensions the story may use.
iconv_t Converter() {
    static iconv_t cd = [] {
        iconv_t c = iconv_open("UTF-8", "CP932");
        if (c == iconv_t(-1)) throw Error("this system's iconv cannot convert from CP932");
        return c;
    }();
    return cd;
}
}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
    iconv_t cd = Converter();
    std::string out;
    // One Shift-JIS byte never becomes more than three UTF-8 bytes.
    out.resize(sjis.size() * 3);
    char* in = const_cast<char*>(sjis.data());
    size_t inLeft = sjis.size();
    char* dst = out.data();
    size_t outLeft = out.size();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0 && iconv(cd, &in, &inLeft, &dst, &outLeft) == size_t(-1)) {
        if (errno != EILSEQ && errno != EINVAL) break;
        // A byte that is no character: its dot, then on from the next byte.
        for (char c : std::string_view(kStray, 3)) *dst++ = c;
        outLeft -= 3;
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace platform
