// The whole story against its record in tests/data/story_steps.txt: every
// step it runs, in order, with the virtual time it begins at, its scene,
// what it answered, whether the story looked, and its arguments (pictures,
// sprites, music, pauses, texts). The record is written down, not built
// from the scene table, so an edit of the table (two steps swapped, a
// pause shortened) fails here; a deliberate change of the story comes with
// a new record, reviewed line by line.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "story_fixture.h"

namespace {

const char* const kRecord = "tests/data/story_steps.txt";

// One step as the record writes it: the columns of the autoplay tool's
// trace without its click waits.
std::string Line(const Scenario::TraceEntry& e, uint32_t begin) {
    char fixed[120];
    std::snprintf(fixed, sizeof fixed, "%9u  %5d  %-16s  %-6s  %-9s  ", e.start - begin, e.scene, e.step.c_str(),
                  e.result ? "true" : "false", e.consulted ? "yes" : "no");
    std::string line = fixed;
    if (e.args.empty()) line.erase(line.find_last_not_of(' ') + 1);
    return line + e.args;
}

struct Recorded {
    std::string line;
    int at;  // line number in the file
};

std::vector<Recorded> ReadRecord() {
    std::ifstream in(std::string(KANARIE_SOURCE_DIR) + "/" + kRecord);
    std::vector<Recorded> steps;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
        if (!line.empty() && line[0] != '#') steps.push_back({line, n});
    return steps;
}

class StorySteps : public testutil::StoryRun {};

TEST_F(StorySteps, AreTheRecordedOnesAtTheRecordedTimes) {
    const std::vector<Recorded> expected = ReadRecord();
    ASSERT_GT(expected.size(), 300u) << "cannot read " << kRecord;

    const uint32_t begin = sys.Ticks();
    MenuForm->GameStartClick();
    std::vector<std::string> ran;
    for (const auto& e : trace) ran.push_back(Line(e, begin));

    size_t i = 0;
    while (i < expected.size() && i < ran.size() && expected[i].line == ran[i]) ++i;
    if (i == expected.size() && i == ran.size()) return;

    // The run as it went, to compare with the record as a whole.
    const std::string out = (std::filesystem::temp_directory_path() / "kanarie-story_steps.txt").string();
    std::ofstream(out) << [&] {
        std::string all;
        for (const auto& l : ran) all += l + "\n";
        return all;
    }();
    ADD_FAILURE() << "the story's step " << i + 1 << " differs from " << kRecord
                  << (i < expected.size() ? " line " + std::to_string(expected[i].at) : " (past its end)") << ":\n"
                  << "  recorded: " << (i < expected.size() ? expected[i].line : "(nothing more)") << "\n"
                  << "  ran:      " << (i < ran.size() ? ran[i] : "(nothing more)") << "\n"
                  << expected.size() << " steps recorded, " << ran.size() << " ran; the whole run is in " << out;
}

}  // namespace
