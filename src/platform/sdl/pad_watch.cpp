#include "platform/sdl/pad_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace platform::sdl {

namespace {

// Reads what is waiting and throws it away; false when the file is gone
// (the pad was pulled out) or broken.
bool Drain(int fd) {
    char buffer[1024];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) continue;
        if (n < 0 && errno == EINTR) continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

}  // namespace

PadWatch::PadWatch(std::function<void()> wake, const std::string& folder) : wake_(std::move(wake)) {
    control_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    folder_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    // As SDL watches it: a new device file is at first unreadable, until
    // udev gives it its owner and mode (IN_ATTRIB).
    if (folder_ >= 0 && inotify_add_watch(folder_, folder.c_str(), IN_CREATE | IN_DELETE | IN_MOVE | IN_ATTRIB) < 0) {
        close(folder_);
        folder_ = -1;
    }
    // A SIGTERM taken by this thread would interrupt nobody's wait: the
    // main thread, blocked in its own, would not see the quit until the
    // next event. The thread starts with the signals blocked, as SDL's do.
    sigset_t ending, before;
    sigemptyset(&ending);
    for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGALRM, SIGTERM, SIGCHLD, SIGWINCH, SIGUSR1, SIGUSR2})
        sigaddset(&ending, sig);
    pthread_sigmask(SIG_BLOCK, &ending, &before);
    thread_ = std::thread([this] { Run(); });
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

PadWatch::~PadWatch() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    Signal();
    thread_.join();
    for (const Device& d : devices_) close(d.fd);
    if (folder_ >= 0) close(folder_);
    if (control_ >= 0) close(control_);
}

bool PadWatch::Watch(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        devices_.push_back({path, fd, false});
    }
    Signal();
    return true;
}

void PadWatch::Unwatch(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (Device& d : devices_)
            if (d.path == path) d.dropped = true;
    }
    Signal();
}

std::vector<std::string> PadWatch::Watched() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> paths;
    for (const Device& d : devices_)
        if (!d.dropped) paths.push_back(d.path);
    return paths;
}

void PadWatch::Signal() {
    const uint64_t one = 1;
    if (control_ >= 0) (void)!write(control_, &one, sizeof one);
}

void PadWatch::Run() {
    for (;;) {
        std::vector<pollfd> fds;
        {
            // Only this thread closes a device's file, so the numbers it
            // polls stay the pads' until it looks again.
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_) return;
            std::erase_if(devices_, [](const Device& d) {
                if (d.dropped) close(d.fd);
                return d.dropped;
            });
            fds.push_back({control_, POLLIN, 0});
            fds.push_back({folder_, POLLIN, 0});  // -1 when there is none: poll passes it over
            for (const Device& d : devices_) fds.push_back({d.fd, POLLIN, 0});
        }
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return;  // nothing left to wait on; the pads wake nobody
        }
        if (fds[0].revents != 0) Drain(control_);
        bool news = fds[1].revents != 0;
        if (news && !Drain(folder_)) {
            // Broken: pads come and go unseen rather than keep poll awake.
            close(folder_);
            folder_ = -1;
        }
        std::vector<int> gone;
        for (size_t i = 2; i < fds.size(); ++i) {
            if (fds[i].revents == 0) continue;
            news = true;
            if ((fds[i].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 || !Drain(fds[i].fd)) gone.push_back(fds[i].fd);
        }
        if (!gone.empty()) {
            std::lock_guard<std::mutex> lock(mutex_);
            for (Device& d : devices_)
                for (int fd : gone)
                    if (d.fd == fd) d.dropped = true;
        }
        if (news) wake_();
    }
}

}  // namespace platform::sdl
