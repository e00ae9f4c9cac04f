/*
 * Turns text into a coverage mask. The constructor asks fontconfig for a font file, checks its
 * character set and opens it with SDL_ttf; Render then decodes the text, draws each glyph to its
 * own surface and merges their alpha into one mask. CodePoints serves both steps, so the check and
 * the drawing read text the same way. Each object pairs one TTF_Init with one TTF_Quit, and
 * failures surface as exceptions.
 */
#include "gen/lettering.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

namespace datagen {

namespace {

// Code points of UTF-8 text; a malformed byte becomes a value outside
// Unicode, which no font covers, so it ends in a clear "missing glyph" error.
std::vector<char32_t> CodePoints(const std::string& utf8) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte's high bits tell how many bytes follow: 110 means one, 1110 two, 11110
        // three. Anything else, such as a stray continuation byte, gives -1.
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        // Also catches a sequence cut off by the end of the text. Only the lead byte is consumed,
        // so decoding resumes at the next one.
        if (extra < 0 || i + size_t(extra) >= utf8.size()) {
            out.push_back(0xFFFF0000u | lead);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload, then adds six bits per following byte: E3 82 AB gives 3,
        // then 0xC2, then 0x30AB.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

std::string NoFont(const std::string& pattern, const std::string& why) {
    return "no Japanese font for \"" + pattern + "\" (" + why + "); install the package " + kMinchoPackage;
}

// The file and face index fontconfig picks, checked to cover the text.
std::pair<std::string, int> MatchFont(const std::string& pattern, const std::string& mustCover) {
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!wanted) throw std::runtime_error(NoFont(pattern, "fontconfig cannot read the pattern"));
    // fontconfig expects both substitutions before a match; they apply the user's configuration
    // and fill in unset properties.
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, wanted, &result);
    FcPatternDestroy(wanted);
    if (!match) throw std::runtime_error(NoFont(pattern, "fontconfig matched nothing"));
    // file and charset point into the match, so it must outlive their use; the guard frees it on
    // every way out, including the throws below.
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> guard(match, FcPatternDestroy);

    FcChar8* file = nullptr;
    FcCharSet* charset = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) != FcResultMatch)
        throw std::runtime_error(NoFont(pattern, "the match names no font file"));
    // The result is not checked because index stays 0, the first face, when the pattern has none.
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    const std::string path = reinterpret_cast<const char*>(file);
    for (char32_t cp : CodePoints(mustCover))
        if (!FcCharSetHasChar(charset, FcChar32(cp)))
            throw std::runtime_error(NoFont(pattern, "the closest match, " + path + ", lacks its characters"));
    return {path, index};
}

}  // namespace

Lettering::Lettering(const std::string& pattern, int pixelSize, const std::string& mustCover) {
    // Comes before TTF_Init, so a failed match leaves nothing to undo.
    auto [file, index] = MatchFont(pattern, mustCover);
    file_ = file;
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf does not start: ") + TTF_GetError());
    font_ = TTF_OpenFontIndex(file_.c_str(), pixelSize, index);
    if (!font_) {
        // The message is copied before TTF_Quit can disturb it. The destructor does not run when a
        // constructor throws, so the library must be shut down here.
        const std::string why = TTF_GetError();
        TTF_Quit();
        throw std::runtime_error(NoFont(pattern, "cannot open " + file_ + ": " + why));
    }
    // Hinting snaps stems to the pixel grid, which thins a Mincho's
    // hairlines at display sizes; the outlines are drawn as designed.
    TTF_SetFontHinting(font_, TTF_HINTING_NONE);
}

Lettering::~Lettering() {
    // The font must be closed while SDL_ttf is still running.
    TTF_CloseFont(font_);
    TTF_Quit();
}

Mask Lettering::Render(const std::string& utf8, int tracking, int margin) const {
    struct Placed {
        SDL_Surface* surface;
        int x;
    };
    std::vector<Placed> glyphs;
    // Placed does not own its surface, so each throw inside the loop has to call this first.
    auto release = [&glyphs] {
        for (Placed& g : glyphs) SDL_FreeSurface(g.surface);
    };
    int pen = 0, right = 0, height = TTF_FontHeight(font_);
    const std::vector<char32_t> text = CodePoints(utf8);
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t cp = text[i];
        int minX, maxX, minY, maxY, advance;
        if (!TTF_GlyphIsProvided32(font_, Uint32(cp)) ||
            TTF_GlyphMetrics32(font_, Uint32(cp), &minX, &maxX, &minY, &maxY, &advance) != 0) {
            release();
            throw std::runtime_error("the font " + file_ + " has no glyph for a character of \"" + utf8 + "\"");
        }
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, Uint32(cp), SDL_Color{255, 255, 255, 255});
        // A fixed format puts alpha in the top byte of each pixel, where the copy loop reads it.
        // Freeing a null surface is harmless, so a failed render falls through to the check below.
        SDL_Surface* surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(rendered);
        if (!surface) {
            release();
            throw std::runtime_error(std::string("SDL_ttf cannot draw a glyph: ") + TTF_GetError());
        }
        glyphs.push_back({surface, pen});
        // A glyph's surface can reach past its advance, so the widest extent is tracked apart from
        // the pen.
        right = std::max(right, pen + surface->w);
        height = std::max(height, surface->h);
        // No tracking follows the last glyph: two advances of 40 with tracking 6 put the pens at 0
        // and 46 and end at 86.
        pen += advance + (i + 1 < text.size() ? tracking : 0);
    }
    Mask mask(std::max(right, pen) + 2 * margin, height + 2 * margin);
    for (const Placed& g : glyphs) {
        SDL_LockSurface(g.surface);
        for (int y = 0; y < g.surface->h; ++y) {
            // Rows are stepped by pitch, in bytes, because a surface may pad them beyond its
            // width.
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(g.surface->pixels) +
                                                              size_t(y) * size_t(g.surface->pitch));
            for (int x = 0; x < g.surface->w; ++x)
                mask.Cover(margin + g.x + x, margin + y, float(row[x] >> 24) / 255.0f);
        }
        SDL_UnlockSurface(g.surface);
    }
    release();
    return mask;
}

}  // namespace datagen
