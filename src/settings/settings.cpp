/*
 * Carries the choices between memory and a file of key=value lines, with one table, kKeys, driving
 * both directions. StartUp fills Chosen through Parse, and Save writes the whole of it through
 * Format. Since Save replaces the file, remarks and lines that Parse passed over do not survive
 * it.
 */
#include "settings/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/error.h"
#include "platform/user_files.h"

namespace Settings {

Choices Chosen;

namespace {

std::string FilePath() {
    const std::string folder = platform::UserFolderPath(platform::UserFolder::Config);
    return folder.empty() ? "" : folder + "settings";
}

void SayOnStderr(const std::string& why) { std::fprintf(stderr, "kanarie: %s\n", why.c_str()); }

struct Key {
    const char* name;
    bool Choices::*field;
};
// A new choice needs a row here as well as its field; without one it is neither written nor read.
constexpr Key kKeys[] = {
    {"bgm_off", &Choices::BgmOff},
    {"fullscreen", &Choices::FullScreen},
    {"auto", &Choices::Auto},
};

}  // namespace

std::string Format(const Choices& c) {
    std::string text;
    for (const Key& k : kKeys) text += std::string(k.name) + "=" + (c.*k.field ? "1" : "0") + "\n";
    return text;
}

Choices Parse(const std::string& text, void (*complain)(const std::string& why)) {
    Choices c;
    size_t number = 0;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        // Blank lines and remarks count too, so the number in a complaint is the one an editor
        // shows.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const size_t eq = line.find('=');
        // Without a '=' the whole line becomes the key and the value stays empty, so a bare "auto"
        // is passed over.
        const std::string key = line.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : line.substr(eq + 1);
        const Key* known = nullptr;
        for (const Key& k : kKeys)
            if (key == k.name) known = &k;
        // Nothing is trimmed: "auto= 1" is refused, and the choice keeps what it had.
        if (known == nullptr || (value != "0" && value != "1")) {
            if (complain != nullptr)
                complain("settings line " + std::to_string(number) + " passed over: \"" + line.substr(0, 60) + "\"");
            continue;
        }
        // A repeated key takes its last good value: "auto=1" followed by "auto=0" leaves it off.
        c.*known->field = value == "1";
    }
    return c;
}

void StartUp() {
    // Reset first, so that each early return below leaves every choice off.
    Chosen = {};
    const std::string path = FilePath();
    if (path.empty()) return;
    std::string text;
    if (const int err = platform::ReadSmallFile(path, text); err != 0) {
        if (err != ENOENT) SayOnStderr("cannot read " + path + ": " + std::strerror(err) + "; every setting is off");
        return;
    }
    Chosen = Parse(text, &SayOnStderr);
}

void ShutDown() {}

void Save() {
    const std::string path = FilePath();
    if (path.empty()) return;
    try {
        platform::ReplaceFile(path, Format(Chosen));
    } catch (const platform::Error& e) {
        SayOnStderr(std::string(e.what()) + "; the settings will not be remembered");
    }
}

}  // namespace Settings
