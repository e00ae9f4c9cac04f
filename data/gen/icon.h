#pragma once
// The program's icon for the desktop's menus and panels: the title's
// canary perched on a bare branch against a disc of dusk sky, clear
// outside the disc.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace datagen {

// The sizes the hicolor theme is given, in pixels a side.
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// size x size pixels, RGBA, top row first, not premultiplied.
std::vector<uint8_t> PaintIcon(int size);

// Each size as folder/hicolor/<size>x<size>/apps/kanarie.png, the layout
// an icon theme is installed in.
void WriteIcons(const std::filesystem::path& folder);

}  // namespace datagen
