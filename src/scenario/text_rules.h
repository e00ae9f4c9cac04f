#pragma once
// The rules every text of the story keeps, so that the text window, which
// walks a text two bytes at a time from its first byte, always finds whole
// characters: the build refuses a text that breaks one, and the tests hold
// the rules to a table of good and bad texts.
#include <string>
#include <string_view>
#include <vector>

namespace Scenario {

// Why a Shift-JIS text breaks the rules; empty when it keeps them:
// 6 to 50 bytes, an even number of them; every character a double-byte
// one except ASCII spaces, which come in runs of two or eight at the very
// start and of two inside, never at the end.
std::string TextFault(std::string_view sjis);

// One text step of the story file: `L` (a line) or `T` (a text and a line
// wait), with the scene it belongs to (0 for the ending).
struct TextLine {
    int scene = 0;
    char kind = 'L';
    std::string utf8;
    int line = 0;  // in the file, from 1
};

// The story file: "== N" or "== ending" starts a scene (anything after two
// spaces describes it), "L " or "T " followed by the text is a step, and
// blank lines and lines starting with '#' are for the people who edit it.
// Parsing goes on past a problem, so that one run reports them all.
struct Problem {
    int line = 0;
    std::string why;
};
std::vector<TextLine> ParseStoryFile(std::string_view content, std::vector<Problem>& problems);

}  // namespace Scenario
