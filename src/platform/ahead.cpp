#include "platform/ahead.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

void GiveWayToTheMainThread() {
    // On Linux a nice value belongs to the thread, named by its own id.
    // Failing to change it only costs time.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
}

void ReleaseWhatAheadWorkFreed() { malloc_trim(0); }

}  // namespace platform
