#include "autoplay/trace_file.h"

#include <cstdio>

namespace autoplay {

namespace {
constexpr const char* kColumns = "%9s  %5s  %-16s  %-6s  %-9s  %-7s  %s\n";
}

std::string TraceHeader() {
    char line[160];
    std::snprintf(line, sizeof line, kColumns, "time", "scene", "step", "result", "consulted", "waits", "arguments");
    std::string names = line;
    names[0] = '#';  // a comment line like the rest, its names still over their columns
    return "# The story as it ran: each step with the virtual time it began at, in ms from the start.\n"
           "# Scene 0 is the opening, the ending and the way back to the title; waits are the click\n"
           "# waits the step held, numbered as their pictures wait-NNN.png.\n" +
           names;
}

std::string TraceLine(const Scenario::TraceEntry& e, uint32_t begin, const std::string& waits) {
    char fixed[120];
    std::snprintf(fixed, sizeof fixed, "%9u  %5d  %-16s  %-6s  %-9s  %-7s  ", e.start - begin, e.scene,
                  e.step.c_str(), e.result ? "true" : "false", e.consulted ? "yes" : "no", waits.c_str());
    std::string line = fixed;
    // Steps without arguments end at the waits column, not in blanks.
    if (e.args.empty()) line.erase(line.find_last_not_of(' ') + 1);
    return line + e.args + "\n";
}

}  // namespace autoplay
