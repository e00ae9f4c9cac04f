/*
 * Lays thumbnails out in a grid on one surface, filling each row from the left, with a title band
 * on top. Every text goes through one helper that converts it from UTF-8 first, so an
 * unconvertible title or label throws and no sheet is returned.
 */
#include "autoplay/contact_sheet.h"

#include <stdexcept>

#include "platform/sjis.h"

namespace autoplay {

namespace {

constexpr int kGap = 4;            // between pictures and at the edges
constexpr int kLabelHeight = 16;   // the line under each picture
constexpr int kTitleHeight = 26;
constexpr platform::Color kPaper = platform::RGB(0x22, 0x22, 0x26);
constexpr platform::Color kInk = platform::RGB(0xE8, 0xE8, 0xE8);

std::string Sjis(const std::string& utf8) {
    std::string sjis, why;
    if (!platform::Utf8ToSjis(utf8, sjis, why)) throw std::runtime_error("label \"" + utf8 + "\": " + why);
    return sjis;
}

// A sans-serif face: the story's Mincho loses its thin strokes at label size.
void Write(platform::Surface& sheet, int x, int y, int height, const std::string& utf8) {
    sheet.font.Name = "ＭＳ ゴシック";
    sheet.font.Height = height;
    sheet.font.Bold = false;
    sheet.font.color = kInk;
    sheet.brush.style = platform::BrushStyle::Clear;
    sheet.TextOut(x, y, Sjis(utf8));
}

}  // namespace

platform::Surface ContactSheet(const std::string& title, const std::vector<SheetPicture>& pictures) {
    // Rounds up, so a part-filled last row gets its full height: 7 pictures give (7 + 5) / 6 = 2
    // rows, and none give 0, leaving just the title band.
    const int rows = (int(pictures.size()) + kSheetColumns - 1) / kSheetColumns;
    const int cellWidth = kThumbWidth + kGap, cellHeight = kThumbHeight + kLabelHeight + kGap;
    platform::Surface sheet(32);
    sheet.SetSize(kGap + kSheetColumns * cellWidth, kTitleHeight + rows * cellHeight + kGap);
    sheet.brush.SetColor(kPaper);
    sheet.FillRect({0, 0, sheet.Width(), sheet.Height()});
    Write(sheet, kGap + 2, 5, 16, title);
    for (size_t i = 0; i < pictures.size(); ++i) {
        // Column from the remainder, row from the quotient: i = 7 lands at x = 4 + 1 * 164 = 168,
        // y = 26 + 1 * 140 = 166.
        const int x = kGap + int(i % kSheetColumns) * cellWidth;
        const int y = kTitleHeight + int(i / kSheetColumns) * cellHeight;
        Paste(sheet, x, y, pictures[i].thumb);
        // Offset 2 plus height 13 stays within the 16 pixels of kLabelHeight.
        Write(sheet, x + 2, y + kThumbHeight + 2, 13, pictures[i].label);
    }
    return sheet;
}

}  // namespace autoplay
