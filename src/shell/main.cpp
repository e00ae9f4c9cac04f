// kanarie: plays the story compiled into it, with the data folder that lies
// beside the executable.
#include <malloc.h>

#include <cstdio>

#include "platform/ahead.h"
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
