// Makes the story's texts part of the program: reads src/scenario/story.txt
// (UTF-8), converts every text to Shift-JIS and writes them as C++ arrays.
// A text the text window could not type as written, a count that does not
// match the story, or a character Shift-JIS cannot hold stops the build
// with the file, the line and the reason.
//
//   texts_gen STORY.TXT OUTPUT.INC
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sjis.h"
#include "scenario/text_rules.h"

namespace {

// What the story's step table takes: 265 lines (the closing one among
// them) and 30 texts followed by a line wait, over 286 distinct texts of
// which five come back.
constexpr int kLines = 265, kTextWaits = 30, kDistinct = 286, kReused = 5;

std::string Literal(const std::string& bytes) {
    std::string out = "\"";
    char buf[8];
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
            out += char(c);
        } else {
            std::snprintf(buf, sizeof buf, "\\%03o", c);  // octal: never runs into the next character
            out += buf;
        }
    }
    return out + "\"";
}

std::string Comment(const std::string& utf8) {
    std::string out;
    for (char c : utf8) out += (c == '*' || c == '/') ? ' ' : c;  // nothing that could end the comment
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s STORY.TXT OUTPUT.INC\n", argv[0]);
        return 2;
    }
    const std::string file = argv[1];
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
        return 1;
    }
    std::stringstream content;
    content << in.rdbuf();

    int errors = 0;
    auto report = [&](int line, const std::string& why) {
        if (line > 0)
            std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, why.c_str());
        else
            std::fprintf(stderr, "%s: %s\n", file.c_str(), why.c_str());
        ++errors;
    };

    std::vector<Scenario::Problem> problems;
    const std::vector<Scenario::TextLine> lines = Scenario::ParseStoryFile(content.str(), problems);
    for (const auto& p : problems) report(p.line, p.why);

    std::vector<std::string> texts;           // distinct, in order of first use
    std::map<std::string, int> index;         // Shift-JIS bytes -> place in texts
    std::map<std::string, std::string> utf8;  // Shift-JIS bytes -> the file's text
    std::vector<int> uses;
    std::ostringstream steps;
    int lineCount = 0, waitCount = 0;
    for (const auto& l : lines) {
        std::string sjis, why;
        if (!platform::Utf8ToSjis(l.utf8, sjis, why)) {
            report(l.line, why);
            continue;
        }
        if (std::string fault = Scenario::TextFault(sjis); !fault.empty()) {
            report(l.line, "\"" + l.utf8 + "\": " + fault);
            continue;
        }
        auto [it, added] = index.try_emplace(sjis, int(texts.size()));
        if (added) {
            texts.push_back(sjis);
            utf8[sjis] = l.utf8;
            uses.push_back(0);
        }
        ++uses[size_t(it->second)];
        (l.kind == 'L' ? lineCount : waitCount)++;
        steps << "    {" << l.scene << ", '" << l.kind << "', " << it->second << "},\n";
    }
    if (errors == 0) {
        int reused = 0;
        for (int u : uses) reused += u > 1;
        if (lineCount != kLines)
            report(0, std::to_string(lineCount) + " L texts; the story has " + std::to_string(kLines) +
                          " lines, the closing one among them");
        if (waitCount != kTextWaits)
            report(0, std::to_string(waitCount) + " T texts; the story has " + std::to_string(kTextWaits));
        if (int(texts.size()) != kDistinct)
            report(0, std::to_string(texts.size()) + " distinct texts; the story has " + std::to_string(kDistinct));
        if (reused != kReused)
            report(0, std::to_string(reused) + " texts used more than once; the story reuses " +
                          std::to_string(kReused));
    }
    if (errors > 0) {
        std::fprintf(stderr, "%s: %d problem%s; the story's texts were not made\n", file.c_str(), errors,
                     errors == 1 ? "" : "s");
        return 1;
    }

    std::ostringstream out;
    out << "// Made by texts_gen from src/scenario/story.txt: edit that file instead.\n"
        << "namespace Scenario {\n\ninline constexpr const char* kTexts[] = {\n";
    for (const auto& t : texts) out << "    " << Literal(t) << ",  // " << Comment(utf8[t]) << "\n";
    out << "};\n\ninline constexpr TextStep kTextSteps[] = {\n" << steps.str() << "};\n\n}  // namespace Scenario\n";

    const std::string output = argv[2];
    std::ofstream o(output, std::ios::binary | std::ios::trunc);
    o << out.str();
    if (!o.flush()) {
        std::fprintf(stderr, "%s: cannot be written\n", output.c_str());
        return 1;
    }
    return 0;
}
