#pragma once
// Japanese lettering for titles: a font found through fontconfig, set by
// SDL_ttf, handed back as coverage so it can be filled, shadowed and lit
// like any other shape.
#include <string>

#include "gen/mask.h"

struct _TTF_Font;

namespace datagen {

class Lettering {
public:
    // Opens the font fontconfig matches for `pattern` (its own syntax, e.g.
    // "IPAMincho:lang=ja") at `pixelSize`. fontconfig always matches
    // something, so the match must also hold every character of
    // `mustCover`; when it does not, this throws a message naming the
    // package to install.
    Lettering(const std::string& pattern, int pixelSize, const std::string& mustCover);
    ~Lettering();
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;

    // The text's coverage with `margin` empty pixels all round (room for
    // glows and shadows), its glyphs set `tracking` pixels further apart
    // than the font would set them. Throws when a glyph is missing.
    Mask Render(const std::string& utf8, int tracking = 0, int margin = 0) const;

    const std::string& FontFile() const { return file_; }

private:
    std::string file_;
    _TTF_Font* font_ = nullptr;
};

// The package that supplies the Mincho the titles are set in.
inline constexpr const char* kMinchoPackage = "fonts-ipafont-mincho";

}  // namespace datagen
