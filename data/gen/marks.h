#pragma once
// The click marks the text window shows where the story waits: a gold
// arrowhead pointing down for the next line, and the canary for the next
// page. Each is a colour picture and a mask with the sprite convention,
// one text cell (24 x 24) in size, outlined dark so it reads over any scene.
#include <filesystem>

namespace datagen {

constexpr int kMarkSize = 24;

// NEXTLINE.BTN, LINEMASK.BTN, NEXTPAGE.BTN and PAGEMASK.BTN in `folder`.
void WriteMarks(const std::filesystem::path& folder);

}  // namespace datagen
