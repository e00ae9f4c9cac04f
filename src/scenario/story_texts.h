#pragma once
// The story's texts, Shift-JIS, as the build makes them from
// src/scenario/story.txt: each distinct text once, and the text steps in
// the order the story takes them.
#include <cstddef>

namespace Scenario {

struct TextStep {
    int scene;   // 1 to 14, or 0 for the ending's closing line
    char kind;   // 'L': a line; 'T': a text followed by a line wait
    int text;    // index into kTexts
};

}  // namespace Scenario

#include "scenario/story_texts.inc"  // kTexts and kTextSteps, generated
