#pragma once
// All the pictures of a run on one sheet, small, in reading order, each
// with a line under it saying where in the story it was taken.
#include <string>
#include <vector>

#include "autoplay/rgb_image.h"
#include "platform/surface.h"

namespace autoplay {

constexpr int kThumbWidth = 160, kThumbHeight = 120;
constexpr int kSheetColumns = 6;

struct SheetPicture {
    RgbImage thumb;     // kThumbWidth x kThumbHeight
    std::string label;  // UTF-8, within the code page of the story's texts
};

// The sheet as a 32-bit surface, a title line above the pictures. Labels
// are drawn with the program's own text drawing; a label the code page
// cannot hold throws std::runtime_error.
platform::Surface ContactSheet(const std::string& title, const std::vector<SheetPicture>& pictures);

}  // namespace autoplay
