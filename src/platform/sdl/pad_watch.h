#pragma once
// SDL reads a pad only when it is asked to (SDL_JoystickUpdate), and left
// to itself it asks every millisecond for as long as one is plugged in,
// which keeps the player awake at every click wait. Instead a thread of
// ours sleeps in poll() on the pads' device files, a second reader of each
// (the kernel gives every reader its own copy of the events), and on the
// folder where pads come and go, and calls `wake` whenever any of them has
// something new: then, and only then, SDL is asked to read.
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::sdl {

class PadWatch {
public:
    // Starts the thread; `wake` is called on it. A folder that cannot be
    // watched is left out: pads already open are still watched.
    explicit PadWatch(std::function<void()> wake, const std::string& folder = "/dev/input");
    ~PadWatch();  // the thread ends, and every file it held is closed
    PadWatch(const PadWatch&) = delete;
    PadWatch& operator=(const PadWatch&) = delete;

    // Watches one pad's device file too; false when it cannot be opened.
    bool Watch(const std::string& path);
    void Unwatch(const std::string& path);
    // The files watched now; one that went away is no longer among them.
    std::vector<std::string> Watched();

private:
    struct Device {
        std::string path;
        int fd = -1;
        bool dropped = false;  // the thread closes it at its next turn
    };
    void Run();
    void Signal();

    const std::function<void()> wake_;
    int control_ = -1;  // an eventfd: the list changed, or the thread is to end
    int folder_ = -1;   // inotify on the folder
    std::mutex mutex_;
    std::vector<Device> devices_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace platform::sdl
