#include "platform/font.h"


#include <future>
#include <map>
#include <unordered_map>
#include <memory>
#include <variant>

#include "platform/ahead.h"
#include "platform/app.h"
#include "platform/error.h"
#include "platform/font_api.h"

namespace platform {

namespace {

// What a face must hold to set the story: kana, kanji, the brackets and
// stops of the line-break rules, and the dot that stands for a stray byte.
constexpr const char kMustCover[] = "あア漢字「」『』（）。、！？ー…･";
constexpr const char kPackage[] = "fonts-ipafont-mincho";

// The font libraries, or an Error that says the text window has no text.
const FontconfigApi& FontLib() {
    if (const FontconfigApi* api = Fontconfig()) return *api;
    throw Error("the font library (fontconfig) cannot be loaded");
}
const TtfApi& TtfLib() {
    if (const TtfApi* api = Ttf()) return *api;
    throw Error("the font renderer (SDL_ttf) cannot be loaded");
}

struct Key {
    std::string name;
    int height;
    bool bold;
    auto operator<=>(const Key&) const = default;
};

struct TtfFont {
    TTF_Font* font = nullptr;
    ~TtfFont() {
        if (font) Ttf()->TTF_CloseFont(font);  // a font was opened, so the library is there
    }
};

struct Face {
    // The pen moves by the regular advances even where the glyphs are
    // emboldened, so measuring asks the regular face.
    TtfFont regular, drawn;
    bool bold = false;
    int cell = 0;
    // Text is drawn twice into each of two surfaces with the same glyphs.
    std::string lastText;
    GlyphBitmap lastGlyphs;
    bool haveLast = false;
    // Single characters as they were drawn: typing draws a story's few
    // hundred characters one at a time, over and over, and the look-back
    // view draws a whole page of them at once. Bounded: a face that meets
    // more characters than this starts the collection again.
    std::unordered_map<std::string, GlyphBitmap> characters;
    // The regular advance of each code point measured: asking the font
    // again costs a glyph load (and reads of the font file) for any glyph
    // its small cache has let go, and every typed piece is measured.
    std::unordered_map<uint32_t, int> advances;
};
constexpr size_t kCharactersKept = 2048;
constexpr size_t kCharacterBytes = 4;  // one code point of UTF-8, or two ASCII

// A null face: nothing was found for that setting, and that has been said.
std::map<Key, std::unique_ptr<Face>> g_faces;
bool g_ttfStarted = false;
// Said once: the text window's face and the menu's come from the same
// packages, and one missing font is one thing for the reader to fix.
bool g_saidMissing = false;

// Code points of UTF-8 that iconv wrote, so well formed.
template <class F>
void ForEachCodePoint(const std::string& utf8, F f) {
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        f(cp);
        i += size_t(extra) + 1;
    }
}

struct Found {
    std::string file;
    int index = 0;
};

// fontconfig always answers with something: "ＭＳ 明朝" alone gets a Latin
// serif. Asking for Japanese brings the Mincho the system maps that name
// to, and the face is still checked for the characters the story needs.
Found FindFace(const std::string& name, int height) {
    const FontconfigApi& fc = FontLib();
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> wanted(fc.FcPatternCreate(), fc.FcPatternDestroy);
    if (!wanted) throw Error("fontconfig is out of memory");
    fc.FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    fc.FcPatternAddString(wanted.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    fc.FcPatternAddDouble(wanted.get(), FC_PIXEL_SIZE, height);
    fc.FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    fc.FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(fc.FcFontMatch(nullptr, wanted.get(), &result),
                                                                  fc.FcPatternDestroy);
    if (!match) throw Error("no font is installed");
    FcChar8* file = nullptr;
    FcCharSet* charset = nullptr;
    if (fc.FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
        fc.FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &charset) != FcResultMatch)
        throw Error("the closest font names no file");
    Found found{reinterpret_cast<const char*>(file), 0};
    fc.FcPatternGetInteger(match.get(), FC_INDEX, 0, &found.index);
    bool covers = true;
    ForEachCodePoint(kMustCover, [&](uint32_t cp) { covers = covers && fc.FcCharSetHasChar(charset, cp); });
    if (!covers) throw Error("the closest font, " + found.file + ", has no Japanese characters");
    return found;
}

// A lookup started ahead on a thread of its own: fontconfig reads its
// configuration and caches on the first match, most of a 100 ms, and the
// program has windows to make and a picture to decode meanwhile. Only its
// result crosses back; what it means is said on the main thread.
struct Prefetched {
    std::string name;
    int height = 0;
    std::future<std::variant<Found, std::string>> result;
};
Prefetched g_prefetched;

Found LookUp(const std::string& name, int height) {
    if (g_prefetched.result.valid() && g_prefetched.name == name && g_prefetched.height == height) {
        ReleaseAheadWork();
        auto result = g_prefetched.result.get();
        if (auto* why = std::get_if<std::string>(&result)) throw Error(*why);
        return std::get<Found>(result);
    }
    return FindFace(name, height);
}

// Opens the file at the point size whose cell (ascent plus descent) is
// `cell` pixels, as a font's height means the whole cell.
void OpenAtCell(TtfFont& f, const Found& found, int cell) {
    const TtfApi& ttf = TtfLib();
    f.font = ttf.TTF_OpenFontIndex(found.file.c_str(), cell, found.index);
    if (!f.font) throw Error("cannot open " + found.file + ": " + TTF_GetError());
    const int got = ttf.TTF_FontHeight(f.font);
    if (got > 0 && got != cell) ttf.TTF_SetFontSize(f.font, cell * cell / got);
    ttf.TTF_SetFontKerning(f.font, 0);
}

std::unique_ptr<Face> OpenFace(const Key& key) {
    if (key.height <= 0) throw Error("a font height of " + std::to_string(key.height) + " pixels");
    const Found found = LookUp(key.name, key.height);
    if (!g_ttfStarted) {
        if (TtfLib().TTF_Init() != 0) throw Error(std::string("SDL_ttf does not start: ") + TTF_GetError());
        g_ttfStarted = true;
    }
    auto face = std::make_unique<Face>();
    face->bold = key.bold;
    OpenAtCell(face->regular, found, key.height);
    OpenAtCell(face->drawn, found, key.height);
    if (key.bold) TtfLib().TTF_SetFontStyle(face->drawn.font, TTF_STYLE_BOLD);
    face->cell = TtfLib().TTF_FontHeight(face->regular.font);
    return face;
}

Face* FaceOf(const Font& font) {
    Key key{font.Name, font.Height, font.Bold};
    auto it = g_faces.find(key);
    if (it != g_faces.end()) return it->second.get();
    std::unique_ptr<Face> face;
    std::string why;
    try {
        face = OpenFace(key);
    } catch (const Error& e) {
        why = e.what();
    }
    Face* opened = face.get();
    g_faces.emplace(std::move(key), std::move(face));
    if (!opened && !g_saidMissing) {
        g_saidMissing = true;
        App::ShowMessage("No Japanese font for \"" + font.Name + "\": " + why + ".\rInstall the package " +
                         kPackage + ". Until then the text window shows no text.");
    }
    return opened;
}

}  // namespace

void PrefetchFont(const Font& font) {
    if (g_prefetched.result.valid()) return;
    g_prefetched.name = font.Name;
    g_prefetched.height = font.Height;
    g_prefetched.result = DoAhead<std::variant<Found, std::string>>([name = font.Name, height = font.Height] {
        try {
            return std::variant<Found, std::string>(FindFace(name, height));
        } catch (const std::exception& e) {
            return std::variant<Found, std::string>(std::string(e.what()));
        }
    });
}

bool LoadFont(const Font& font) { return FaceOf(font) != nullptr; }

int MeasureWidth(const Font& font, const std::string& utf8) {
    Face* face = FaceOf(font);
    if (!face || utf8.empty()) return 0;
    int width = 0;
    const TtfApi& ttf = TtfLib();
    ForEachCodePoint(utf8, [&](uint32_t cp) {
        auto kept = face->advances.find(cp);
        if (kept == face->advances.end()) {
            int minX, maxX, minY, maxY, advance = 0;
            if (ttf.TTF_GlyphMetrics32(face->regular.font, cp, &minX, &maxX, &minY, &maxY, &advance) != 0) advance = 0;
            if (face->advances.size() >= kCharactersKept) face->advances.clear();
            kept = face->advances.emplace(cp, advance).first;
        }
        width += kept->second;
    });
    return width + (face->bold ? 1 : 0);
}

int MeasureHeight(const Font& font) {
    Face* face = FaceOf(font);
    return face ? face->cell : 0;
}

const GlyphBitmap& RenderGlyphs(const Font& font, const std::string& utf8) {
    static const GlyphBitmap kNothing;
    Face* face = FaceOf(font);
    if (!face || utf8.empty()) return kNothing;
    if (face->haveLast && face->lastText == utf8) return face->lastGlyphs;
    const bool character = utf8.size() <= kCharacterBytes;
    if (character) {
        auto kept = face->characters.find(utf8);
        if (kept != face->characters.end()) return kept->second;
        if (face->characters.size() >= kCharactersKept) face->characters.clear();
    }

    GlyphBitmap& g = character ? face->characters[utf8] : face->lastGlyphs;
    g = GlyphBitmap();
    if (!character) {
        face->lastText = utf8;
        face->haveLast = true;
    }
    // Solid rendering: a palette of two, glyph pixels at index 1.
    SDL_Surface* s = TtfLib().TTF_RenderUTF8_Solid(face->drawn.font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return g;
    if (s->format->BytesPerPixel == 1 && SDL_LockSurface(s) == 0) {
        g.width = s->w;
        g.height = s->h;
        g.bits.resize(size_t(s->w) * size_t(s->h));
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
            for (int x = 0; x < s->w; ++x) g.bits[size_t(y) * size_t(s->w) + size_t(x)] = row[x] != 0;
        }
        SDL_UnlockSurface(s);
    }
    SDL_FreeSurface(s);
    return g;
}

void CloseFonts() {
    // A lookup that began is waited for, so that no fontconfig call of ours
    // outlives the fonts; one that never began is dropped unstarted.
    if (AheadWorkReleased() && g_prefetched.result.valid()) g_prefetched.result.wait();
    g_prefetched = Prefetched();
    g_faces.clear();
    g_saidMissing = false;
    if (g_ttfStarted) Ttf()->TTF_Quit();
    g_ttfStarted = false;
}

}  // namespace platform
