#include "platform/ahead.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

struct Work {
    std::mutex mutex;
    bool released = false;  // under mutex
    std::atomic<bool> releasedYet{false};  // the same, for a check without the lock
    std::vector<std::function<void()>> waiting;
    std::vector<std::thread> running;

    ~Work() { Finish(); }

    void Start(std::function<void()> job) {
        running.emplace_back([job = std::move(job)] {
            // On Linux a nice value belongs to the thread, named by its own
            // id: the job takes only the time the main thread and the X
            // server leave over, and all of it once the main thread waits
            // for its result. Failing to change it only costs time.
            setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
            job();
        });
    }

    void Finish() {
        std::vector<std::thread> threads;
        {
            std::lock_guard<std::mutex> lock(mutex);
            threads.swap(running);
            waiting.clear();
        }
        for (std::thread& t : threads) t.join();
    }
};

Work& TheWork() {
    static Work work;
    return work;
}

}  // namespace

namespace ahead {
void Add(std::function<void()> job) {
    Work& w = TheWork();
    std::lock_guard<std::mutex> lock(w.mutex);
    if (w.released) w.Start(std::move(job));
    else w.waiting.push_back(std::move(job));
}
}  // namespace ahead

void ReleaseAheadWork() {
    Work& w = TheWork();
    if (w.releasedYet.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> lock(w.mutex);
    w.released = true;
    w.releasedYet.store(true, std::memory_order_release);
    for (auto& job : w.waiting) w.Start(std::move(job));
    w.waiting.clear();
}

bool AheadWorkReleased() { return TheWork().releasedYet.load(std::memory_order_acquire); }

void FinishAheadWork() { TheWork().Finish(); }

void ReleaseWhatAheadWorkFreed() { malloc_trim(0); }

}  // namespace platform
