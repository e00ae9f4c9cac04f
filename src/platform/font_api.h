#pragma once
// fontconfig and SDL_ttf, opened when a face is first looked up or opened
// (platform/late_library.h): the title screen draws no text.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "platform/late_library.h"

namespace platform {

#define KANARIE_FONTCONFIG_FUNCTIONS(X)                                                                 \
    X(FcInit) X(FcNameParse) X(FcPatternCreate) X(FcPatternDestroy) X(FcPatternAddString)              \
    X(FcPatternAddDouble) X(FcConfigSubstitute) X(FcDefaultSubstitute) X(FcFontMatch)                  \
    X(FcPatternGetString) X(FcPatternGetInteger) X(FcPatternGetCharSet) X(FcCharSetHasChar)

#define KANARIE_TTF_FUNCTIONS(X)                                                                        \
    X(TTF_Init) X(TTF_Quit) X(TTF_OpenFontIndex) X(TTF_CloseFont) X(TTF_FontHeight) X(TTF_FontLineSkip)   \
    X(TTF_SetFontSize)                                                                                  \
    X(TTF_SetFontKerning) X(TTF_SetFontStyle) X(TTF_SetFontHinting) X(TTF_GlyphMetrics32)             \
    X(TTF_GlyphIsProvided32) X(TTF_MeasureUTF8) X(TTF_SizeUTF8) X(TTF_RenderUTF8_Solid)                \
    X(TTF_RenderUTF8_Blended)

struct FontconfigApi {
    KANARIE_FONTCONFIG_FUNCTIONS(KANARIE_LATE_POINTER)
};

struct TtfApi {
    KANARIE_TTF_FUNCTIONS(KANARIE_LATE_POINTER)
};

// Loaded on the first call, from any thread; null when the library or one
// of its functions is missing (said once on stderr).
const FontconfigApi* Fontconfig();
const TtfApi* Ttf();

}  // namespace platform
