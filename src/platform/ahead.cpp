#include "platform/ahead.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace platform {

namespace {
std::mutex g_mutex;
std::condition_variable g_released;
bool g_open = false;                // under g_mutex
std::atomic<bool> g_released_yet{false};  // the same, for a check without the lock
}  // namespace

void HoldBackUntilReleased() {
    {
        std::unique_lock<std::mutex> lock(g_mutex);
        g_released.wait(lock, [] { return g_open; });
    }
    // On Linux a nice value belongs to the thread, named by its own id.
    // Failing to change it only costs time.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
}

void ReleaseAheadWork() {
    if (g_released_yet.load(std::memory_order_acquire)) return;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_open) return;
        g_open = true;
        g_released_yet.store(true, std::memory_order_release);
    }
    g_released.notify_all();
}

void ReleaseWhatAheadWorkFreed() { malloc_trim(0); }

}  // namespace platform
