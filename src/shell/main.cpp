// kanarie: plays the story compiled into it, with the data folder that lies
// beside the executable or, installed, the one it was installed with.
#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/ahead.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_midi.h"
#include "shell/data_folder.h"
#include "menu/save_file.h"
#include "platform/user_files.h"
#include "shell/program.h"
#include "text/text.h"

namespace {

// The command line holds nothing, or one of these alone. They are answered
// before anything starts: no display, no sound, no save file, no threads.
// -1 to play; otherwise the exit status.
int AnswerCommandLine(int argc, char** argv) {
    if (argc <= 1) return -1;
    const std::string arg = argv[1];
    if (argc == 2 && (arg == "--help" || arg == "-h")) {
        // Which folder it reads, and why: a reader who copied the program
        // or installed it should not have to guess.
        const std::string own = platform::ExecutableDir();
        const std::string folder = DataFolder::Find(own);
        const char* whose = folder == own ? "the folder it is in,"
                                          : "its installed data\nfolder, as the folder it is in holds none,";
        const std::string readme = DataFolder::Readme(own);
        const std::string readmeLine = readme.empty() ? "." : ",\n  " + readme;
        std::printf(
            "Usage: kanarie [--help | --version]\n"
            "\n"
            "kanarie plays カナリエ, a short Japanese visual novel compiled into the\n"
            "program, in a 640 x 480 window on an X11 display (on Wayland, through\n"
            "Xwayland). It takes no arguments but --help (or -h) and --version.\n"
            "\n"
            "Its pictures, music and click marks are read from %s\n"
            "  %s\n"
            "It saves (セーブ) into SAVEDATA.DAT in\n"
            "  %s\n"
            "notes the reader's place at each click wait (つづきから) in\n"
            "  %splace\n"
            "and keeps the reader's settings in\n"
            "  %ssettings\n"
            "The mouse buttons and keys it answers are in its manual page\n"
            "(man 6 kanarie) and its README%s\n",
            whose, folder.c_str(), Main::SaveFolderFor(folder).c_str(),
            platform::UserFolderPath(platform::UserFolder::State).c_str(),
            platform::UserFolderPath(platform::UserFolder::Config).c_str(), readmeLine.c_str());
        return 0;
    }
    if (argc == 2 && arg == "--version") {
        std::printf("kanarie %s\n", KANARIE_VERSION);
        return 0;
    }
    // The first word that is not wanted: a second one after a known option.
    const bool known = arg == "--help" || arg == "-h" || arg == "--version";
    const std::string stray = known ? argv[2] : arg;
    const bool option = !known && stray.size() > 1 && stray[0] == '-';
    std::fprintf(stderr, "kanarie: %s '%s': it takes no arguments but --help or --version\n",
                 option ? "unknown option" : "unexpected argument", stray.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (const int rc = AnswerCommandLine(argc, argv); rc >= 0) return rc;
    // Pictures, fades and the text layers come and go in blocks of a
    // megabyte or more; from the heap they would stay resident once freed
    // (glibc raises its threshold for mapping blocks after the first such
    // free). Mapped on their own, they go back to the system with the free.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // The text window's face and the synthesizer with its SoundFont are
    // prepared on threads of their own, which start once the title is on
    // screen (platform/ahead.h); they are taken where first needed.
    Text::PrefetchTextFont();
    platform::PrepareSdlMidi();
    std::unique_ptr<platform::Backend> backend;
    int rc = 1;
    try {
        backend = platform::CreateSdlBackend();
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "kanarie needs an X11 display (on Wayland, through Xwayland): %s.\n", e.what());
    }
    if (backend) {
        platform::SetSys(backend.get());
        rc = Program::Run();
    }
    platform::DiscardSdlMidiAhead();
    platform::FinishAheadWork();
    platform::SetSys(nullptr);
    return rc;
}
