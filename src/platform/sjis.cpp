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

bool Utf8ToSjis(std::string_view utf8, std::string& sjis, std::string& why) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == iconv_t(-1)) {
        why = "this system's iconv cannot convert to CP932";
        return false;
    }
    sjis.assign(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* out = sjis.data();
    size_t outLeft = sjis.size();
    const bool ok = iconv(cd, &in, &inLeft, &out, &outLeft) != size_t(-1);
    const int err = errno;
    iconv_close(cd);
    if (!ok) {
        const size_t at = utf8.size() - inLeft;
        if (err == EILSEQ) {
            // Name the character: the UTF-8 sequence that starts here.
            size_t len = 1;
            while (at + len < utf8.size() && (static_cast<unsigned char>(utf8[at + len]) & 0xC0) == 0x80) ++len;
            why = "\"" + std::string(utf8.substr(at, len)) + "\" has no code in Shift-JIS (CP932)";
        } else {
            why = "not valid UTF-8";
        }
        return false;
    }
    sjis.resize(sjis.size() - outLeft);
    return true;
}

}  // namespace platform
