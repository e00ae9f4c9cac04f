// kanarie: plays the story compiled into it, with the data folder that lies
// beside the executable.
#include <malloc.h>

#include <cstdio>

#include "platform/error.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_midi.h"
#include "shell/program.h"
#include "text/text.h"

int main() {
    // Pictures, fades and the text layers come and go in blocks of a
    // megabyte or more; from the heap they would stay resident once freed
    // (glibc raises its threshold for mapping blocks after the first such
    // free). Mapped on their own, they go back to the system with the free.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // Looking up the text window's face and loading the SoundFont take longer
    // than opening the display and decoding the title picture; they go on
    // beside those, and are taken where they are first needed.
    Text::PrefetchTextFont();
    platform::PrepareSdlMidi();
    std::unique_ptr<platform::Backend> backend;
    try {
        backend = platform::CreateSdlBackend();
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "kanarie needs a desktop session: %s\n", e.what());
        platform::DiscardSdlMidiAhead();
        return 1;
    }
    platform::SetSys(backend.get());
    int rc = Program::Run();
    platform::DiscardSdlMidiAhead();
    platform::SetSys(nullptr);
    return rc;
}
