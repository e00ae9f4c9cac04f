#pragma once
// The story's trace as a table for people: one line a step, in columns.
#include <cstdint>
#include <string>

#include "scenario/story.h"

namespace autoplay {

// The lines above the table, each starting with '#'.
std::string TraceHeader();

// One step: its start in ms from `begin`, scene, name, result, whether the
// story looked at the result, the click waits it held (their numbers, or
// "-") and its arguments.
std::string TraceLine(const Scenario::TraceEntry& e, uint32_t begin, const std::string& waits);

}  // namespace autoplay
