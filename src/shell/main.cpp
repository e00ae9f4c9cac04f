// kanarie: plays the story compiled into it, with the data folder that lies
// beside the executable.
#include <cstdio>

#include "platform/error.h"
#include "platform/sdl/sdl_backend.h"
#include "shell/program.h"

int main() {
    std::unique_ptr<platform::Backend> backend;
    try {
        backend = platform::CreateSdlBackend();
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "kanarie needs a desktop session: %s\n", e.what());
        return 1;
    }
    platform::SetSys(backend.get());
    int rc = Program::Run();
    platform::SetSys(nullptr);
    return rc;
}
