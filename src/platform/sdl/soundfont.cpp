/*
 * Picks a SoundFont by trying a fixed list of paths in order, so a path's place in the list is its
 * preference.
 */
#include "platform/sdl/soundfont.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform::sdl {

std::vector<std::string> StandardSoundFonts() {
    return {
        "/usr/share/sounds/sf2/TimGM6mb.sf2",
        "/usr/share/sounds/sf2/default-GM.sf2",  // Debian's choice among those installed
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/soundfonts/default.sf2",     // other distributions
        "/usr/share/soundfonts/FluidR3_GM.sf2",
    };
}

std::string FindSoundFont(const std::vector<std::string>& candidates) {
    for (const std::string& path : candidates) {
        struct stat st;
        // stat follows symbolic links, so a link to a regular file counts; a directory, which
        // access alone would accept, does not.
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), R_OK) == 0)
            return path;
    }
    return {};
}

}  // namespace platform::sdl
