/*
 * Reads the story file and judges its texts for texts_gen, which turns them into C++ arrays at
 * build time. ParseStoryFile splits the UTF-8 content into texts with their scene, kind and line
 * number; the generator converts each to Shift-JIS and hands the bytes to TextFault. The
 * conversion has to come between the two, since the limits count Shift-JIS bytes. The parser
 * collects problems and reads on, so one run can report many, while TextFault answers with the
 * first fault it meets, or an empty string.
 */
#include "scenario/text_rules.h"

#include <cstdio>

namespace Scenario {

namespace {
// With two bytes a character this is 3 to 25 full-width characters. The message in TextFault
// spells the numbers out, so change both together.
constexpr size_t kMinBytes = 6, kMaxBytes = 50;

bool LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
// The range overlaps ASCII: 0x5C, a backslash, can be a second byte. TextFault therefore steps
// over whole pairs and never tests a trail byte on its own.
bool TrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

std::string Hex(unsigned char c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X", c);
    return buf;
}
}  // namespace

std::string TextFault(std::string_view t) {
    const size_t n = t.size();
    if (n < kMinBytes || n > kMaxBytes)
        return std::to_string(n) + " bytes in Shift-JIS; a text has 6 to 50";
    if (n % 2 != 0) return std::to_string(n) + " bytes in Shift-JIS; a text has an even number";
    for (size_t i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(t[i]);
        // A run of spaces is measured whole and judged by its place. The end is tested first, so a
        // text of nothing but spaces is reported as ending with them.
        if (c == ' ') {
            size_t run = 0;
            while (i + run < n && t[i + run] == ' ') ++run;
            if (i + run == n) return "ends with spaces";
            if (i == 0 && run != 2 && run != 8)
                return std::to_string(run) + " spaces at the start; two or eight are allowed";
            if (i != 0 && run != 2) return std::to_string(run) + " spaces inside; two are allowed";
            i += run;
        } else if (c < 0x80) {
            return "single-byte character '" + std::string(1, char(c)) + "' at byte " + std::to_string(i) +
                   "; only spaces may be single bytes";
        } else if (c >= 0xA1 && c <= 0xDF) {
            return "half-width katakana at byte " + std::to_string(i) + "; only spaces may be single bytes";
        } else if (LeadByte(c) && i + 1 < n && TrailByte(static_cast<unsigned char>(t[i + 1]))) {
            i += 2;
        } else {
            // Also reached by a lead byte that is last in the text or has no valid trail byte
            // after it.
            return "byte " + Hex(c) + " at " + std::to_string(i) + " begins no Shift-JIS character";
        }
    }
    return {};
}

std::vector<TextLine> ParseStoryFile(std::string_view content, std::vector<Problem>& problems) {
    std::vector<TextLine> lines;
    int scene = -1;  // none yet
    int number = 0;
    for (size_t pos = 0; pos < content.size();) {
        size_t end = content.find('\n', pos);
        if (end == std::string_view::npos) end = content.size();
        std::string_view line = content.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank lines and comments are skipped, so reports match the line numbers
        // of an editor.
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto problem = [&](const std::string& why) { problems.push_back({number, why}); };

        if (line.empty() || line[0] == '#') continue;
        if (line.starts_with("== ")) {
            std::string_view name = line.substr(3);
            // Two spaces end the name and the rest is ignored: "== 3  roof" gives "3".
            name = name.substr(0, name.find("  "));
            if (name == "ending") {
                scene = 0;
            } else if (!name.empty() && name.size() <= 3 && name.find_first_not_of("0123456789") == name.npos) {
                // At most three digits get here, so stoi cannot overflow.
                scene = std::stoi(std::string(name));
            } else {
                problem("a scene heading is \"== N\" or \"== ending\"");
            }
            continue;
        }
        if (line.size() >= 2 && (line[0] == 'L' || line[0] == 'T') && line[1] == ' ') {
            // The text is still added, with scene -1, so that its bytes are checked too; the
            // recorded problem already makes the generator fail.
            if (scene < 0) problem("a text before the first scene heading");
            lines.push_back({scene, line[0], std::string(line.substr(2)), number});
            continue;
        }
        problem("neither a text step (\"L \" or \"T \"), a scene heading (\"== \") nor a comment (\"#\")");
    }
    return lines;
}

}  // namespace Scenario
