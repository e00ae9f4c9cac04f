// How much of a text goes on the current line: whole pairs while they fit,
// then the Japanese line-break rule for the one pair at the cut.
#include <algorithm>
#include <cstring>

#include "text/text.h"

namespace Text {

// 「『（［｛〔〈《【＜≪
const std::string_view NotAtLineEnd{"\x81\x75\x81\x77\x81\x69\x81\x6D\x81\x6F\x81\x6B\x81\x71\x81\x73\x81\x79\x81\x83\x81\xE1",
                                    22};
// 、。，．」』）］｝〕】〉》＞≫！？
const std::string_view NotAtLineStart{
    "\x81\x41\x81\x42\x81\x43\x81\x44\x81\x76\x81\x78\x81\x6A\x81\x6E\x81\x70\x81\x6C\x81\x7A\x81\x72\x81\x74"
    "\x81\x84\x81\xE2\x81\x49\x81\x48",
    34};

bool PairInSet(const char* bytes, std::string_view table, int p) {
    for (size_t k = 0; k + 1 < table.size(); k += 2)
        if (bytes[p - 1] == table[k] && bytes[p] == table[k + 1]) return true;
    return false;
}

int ApplyKinsoku(const char* text, int n) {
    if (PairInSet(text, NotAtLineEnd, n - 1)) return n - 2;
    if (PairInSet(text, NotAtLineStart, n + 1)) return n + 2;
    return n;
}

FittedRun FitLine(const char* text) {
    const int length = int(std::strlen(text));
    // The room is the area's width less its left margin: a line ends at
    // least five pixels short of the area's right edge.
    const int limit = TextArea.Width() - TextArea.Left - CursorX;
    // The first pair goes on the line whatever its width: a line is never
    // left empty for want of room alone.
    int n = 2;
    while (n < length) {
        const int w = TextLayer.TextWidth(std::string_view(text, std::min(n + 2, length)));
        if (w <= limit) {
            n += 2;
            continue;
        }
        // One byte left after the run is half a pair: nothing to move.
        if (n + 2 <= length) n = ApplyKinsoku(text, n);
        break;
    }
    // A run may end in the pair that holds the terminating zero; its
    // bytes go no further than the text's own.
    return {std::string(text, size_t(std::min(n, length))), n};
}

}  // namespace Text
