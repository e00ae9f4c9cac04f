/*
 * Counts the click waits a running story passes and, apart from that, remembers the one last noted
 * in a file holding a single number. StartUp has to come before Kept, since it alone reads the
 * file; Reach moves the count without touching the file, and Note writes it.
 */
#include "settings/place.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "menu/save_file.h"
#include "platform/error.h"
#include "platform/user_files.h"
#include "scenario/story.h"

namespace Place {

int Reached = 0;

namespace {

int g_kept = 0;           // what the file holds, as last read or written
bool g_toldFailure = false;  // a folder that cannot be written is said once a run

std::string FilePath() {
    const std::string folder = platform::UserFolderPath(platform::UserFolder::State);
    return folder.empty() ? "" : folder + "place";
}

}  // namespace

std::string Format(int wait) { return std::to_string(wait) + "\n"; }

int Parse(const std::string& text) {
    int wait = 0;
    size_t at = 0;
    // Four digits at most are taken, so the sum cannot overflow: "12345" stops before the 5, is
    // not whole and gives 0.
    for (; at < text.size() && at < 4 && text[at] >= '0' && text[at] <= '9'; ++at) wait = wait * 10 + (text[at] - '0');
    const bool whole = at > 0 && (at == text.size() || (text[at] == '\n' && at + 1 == text.size()));
    return whole && wait >= 1 && wait <= Scenario::kClickWaits ? wait : 0;
}

void StartUp() {
    Reached = 0;
    g_kept = 0;
    g_toldFailure = false;
    const std::string path = FilePath();
    if (path.empty()) return;
    std::string text;
    const int err = platform::ReadSmallFile(path, text, 64);
    if (err == 0) g_kept = Parse(text);
    // A missing file is the ordinary first run and stays silent; an unreadable one, or one that
    // parses to 0, is reported.
    if ((err != 0 && err != ENOENT) || (err == 0 && g_kept == 0))
        std::fprintf(stderr, "kanarie: %s holds no place to continue from; it is passed over\n", path.c_str());
}

void ShutDown() { Reached = 0; }

void StoryStarts() { Reached = 0; }

int Reach() {
    ++Reached;
    Main::SaveRecord.Progress = Reached;
    return Reached;
}

void Note(int wait) {
    if (wait == g_kept) return;
    const std::string path = FilePath();
    if (path.empty()) return;
    try {
        platform::ReplaceFile(path, Format(wait));
        // Set only after the write succeeded, so after a failure the next Note tries again, even
        // for the same wait.
        g_kept = wait;
    } catch (const platform::Error& e) {
        if (!g_toldFailure) std::fprintf(stderr, "kanarie: %s; the place will not be kept\n", e.what());
        g_toldFailure = true;
    }
}

void Clear() {
    g_kept = 0;
    const std::string path = FilePath();
    if (!path.empty()) ::unlink(path.c_str());
}

int Kept() { return g_kept; }

}  // namespace Place
