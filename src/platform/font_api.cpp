/*
 * Each table is loaded by a static local's initialiser, which runs once even when threads race; a
 * null result is kept and not retried.
 */
#include "platform/font_api.h"

namespace platform {

const FontconfigApi* Fontconfig() {
    static const FontconfigApi* const api =
        LoadLate<FontconfigApi>("libfontconfig.so.1", [](LateLibrary& l, FontconfigApi& a) {
            KANARIE_FONTCONFIG_FUNCTIONS(KANARIE_LATE_LOAD)
        });
    return api;
}

const TtfApi* Ttf() {
    static const TtfApi* const api = LoadLate<TtfApi>("libSDL2_ttf-2.0.so.0", [](LateLibrary& l, TtfApi& a) {
        // The same list declares TtfApi's members, so a function added there is loaded here too.
        KANARIE_TTF_FUNCTIONS(KANARIE_LATE_LOAD)
    });
    return api;
}

}  // namespace platform
