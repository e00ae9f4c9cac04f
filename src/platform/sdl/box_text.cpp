/*
 * Finds a Japanese face through fontconfig, opens it with SDL_ttf, then measures, breaks and draws
 * text with it. BoxFont::Open must succeed first: the free functions take the font that Get
 * returns and count on Open having found the Ttf() table loaded. BreakLines cuts the text at its
 * line ends and passes each non-empty stretch to BreakToWidth; DrawText draws one resulting line
 * at a time.
 */
#include "platform/sdl/box_text.h"

#include "platform/font_api.h"

#include <algorithm>

namespace platform::sdl {

namespace {

// Gothic reads better than Mincho at box sizes; ":lang=ja" is what makes
// fontconfig prefer a face with Japanese coverage over a Latin-only one.
constexpr const char* kFacePattern = "sans-serif:lang=ja";

bool FindFace(std::string& file, int& index) {
    const FontconfigApi* fc = Fontconfig();
    if (fc == nullptr || !fc->FcInit()) return false;
    FcPattern* pattern = fc->FcNameParse(reinterpret_cast<const FcChar8*>(kFacePattern));
    if (pattern == nullptr) return false;
    // Both substitutions must come before the match: they fill in the user's configuration and the
    // default values that FcFontMatch compares.
    fc->FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    fc->FcDefaultSubstitute(pattern);
    FcResult result;
    // The match is the nearest face installed, which need not cover Japanese; Open checks the
    // glyphs for that reason.
    FcPattern* match = fc->FcFontMatch(nullptr, pattern, &result);
    fc->FcPatternDestroy(pattern);
    if (match == nullptr) return false;
    FcChar8* path = nullptr;
    bool found = fc->FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
    // The path belongs to the match, so it is copied before the match is destroyed.
    if (found) file = reinterpret_cast<const char*>(path);
    if (fc->FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    fc->FcPatternDestroy(match);
    return found;
}

// No line of a box holds more bytes than this; measuring no more keeps an
// absurdly long text from taking seconds.
constexpr size_t kMaxLineBytes = 2048;

// Bytes taken by the first `chars` UTF-8 characters, or the whole string if it has fewer.
// Continuation bytes (10xxxxxx) go with the character before them: in "aーb", 2 characters are 1 +
// 3 = 4 bytes.
size_t ByteLengthOf(const std::string& s, int chars) {
    size_t i = 0;
    for (; i < s.size() && chars > 0; --chars) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

void BreakToWidth(TTF_Font* font, const std::string& line, int maxWidth, size_t maxLines,
                  std::vector<std::string>& out) {
    size_t start = 0;
    while (start < line.size() && out.size() < maxLines) {
        size_t end = std::min(line.size(), start + kMaxLineBytes);
        // Backs up to the start of a character so that the cut does not split one; stopping at
        // start + 1 keeps the piece from becoming empty.
        while (end > start + 1 && end < line.size() &&
               (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
            --end;
        std::string piece = line.substr(start, end - start);
        int extent = 0, count = 0;
        if (Ttf()->TTF_MeasureUTF8(font, piece.c_str(), maxWidth, &extent, &count) != 0)
            count = int(piece.size());
        // At least one character is taken even if it is wider than maxWidth, or the loop would
        // never advance. If measuring failed, count is the byte count, which covers the whole
        // piece.
        size_t fit = ByteLengthOf(piece, std::max(count, 1));
        if (start + fit < line.size()) {
            // With 7 characters fitting, "hello world" has its space at 5, so fit becomes 6 and
            // "world" starts the next line. The search includes position fit itself, so a space
            // just past the edge ends the line too. A space at 0 is ignored, as it would leave a
            // line holding nothing else.
            size_t space = piece.rfind(' ', fit);
            if (space != std::string::npos && space > 0) fit = space + 1;
        }
        out.push_back(piece.substr(0, fit));
        start += fit;
    }
}

}  // namespace

BoxFont::~BoxFont() {
    // The font goes first, because TTF_Quit shuts down the library it depends on.
    if (font_ != nullptr) Ttf()->TTF_CloseFont(font_);
    if (ttfStarted_) Ttf()->TTF_Quit();
}

bool BoxFont::Open(int pixelSize, std::string& why) {
    std::string file;
    int index = 0;
    if (!FindFace(file, index)) {
        why = "fontconfig finds no font for Japanese";
        return false;
    }
    if (Ttf() == nullptr) {
        why = "the font renderer (SDL_ttf) cannot be loaded";
        return false;
    }
    // One TTF_Init per object, even if Open is tried again after a failure, to match the one
    // TTF_Quit in the destructor.
    if (!ttfStarted_) {
        if (Ttf()->TTF_Init() != 0) {
            why = std::string("the font renderer does not start: ") + TTF_GetError();
            return false;
        }
        ttfStarted_ = true;
    }
    font_ = Ttf()->TTF_OpenFontIndex(file.c_str(), pixelSize, index);
    if (font_ == nullptr) {
        why = file + " does not open: " + TTF_GetError();
        return false;
    }
    // Light hinting, as desktops draw UI text: the face's own hints lose
    // thin strokes such as '_' at this size.
    Ttf()->TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
    // A face that fontconfig offered without the glyphs would draw boxes.
    if (!Ttf()->TTF_GlyphIsProvided32(font_, U'ー') || !Ttf()->TTF_GlyphIsProvided32(font_, U'終')) {
        why = file + " has no Japanese glyphs (install fonts-ipafont-gothic)";
        Ttf()->TTF_CloseFont(font_);
        // Nulled so that Get offers no closed font and the destructor does not close it again.
        font_ = nullptr;
        return false;
    }
    return true;
}

// Width in pixels; 0 for an empty line or when measuring fails.
int TextWidth(TTF_Font* font, const std::string& line) {
    int w = 0, h = 0;
    if (line.empty() || Ttf()->TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::vector<std::string> BreakLines(TTF_Font* font, const std::string& text, int maxWidth,
                                    size_t maxLines) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (lines.size() < maxLines) {
        size_t end = text.find_first_of("\r\n", start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        // Blank lines are added here because BreakToWidth adds nothing for an empty string.
        if (line.empty())
            lines.push_back(line);
        else
            BreakToWidth(font, line, maxWidth, maxLines, lines);
        if (end == std::string::npos) break;
        // "\r\n" is skipped as one line end, so "a\r\n\nb" gives "a", "" and "b". Text that ends
        // in a line end gets a last empty line.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

void DrawText(SDL_Surface* target, TTF_Font* font, const std::string& line, int x, int y,
              SDL_Color color) {
    if (line.empty()) return;
    SDL_Surface* glyphs = Ttf()->TTF_RenderUTF8_Blended(font, line.c_str(), color);
    // A line that cannot be rendered is left out, and the target stays as it was.
    if (glyphs == nullptr) return;
    SDL_Rect at{x, y, glyphs->w, glyphs->h};
    SDL_BlitSurface(glyphs, nullptr, target, &at);
    SDL_FreeSurface(glyphs);
}

}  // namespace platform::sdl
