#include "platform/user_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/error.h"

namespace platform {

namespace {

// An XDG variable counts only when it names an absolute folder; a relative
// one is to be ignored, as the desktop's own programs do.
std::string Absolute(const char* value) { return value != nullptr && value[0] == '/' ? value : ""; }

std::string Failure(const std::string& path, int err) {
    return "Cannot write " + path + ": " + std::strerror(err);
}

// Each missing folder on the way, for the user alone; 0 or why not.
int MakeEach(const std::string& folder) {
    for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string part = folder.substr(0, end);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        if (end == std::string::npos) return 0;
    }
}

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : ENOSPC;
        bytes.remove_prefix(size_t(n));
    }
    return 0;
}

}  // namespace

void MakeFolders(const std::string& folder) {
    if (const int err = MakeEach(folder); err != 0)
        throw Error("Cannot make the folder " + folder + ": " + std::strerror(err));
}

std::string UserFolderPath(UserFolder which) {
    const char* variable = which == UserFolder::Config ? "XDG_CONFIG_HOME"
                           : which == UserFolder::State ? "XDG_STATE_HOME"
                                                        : "XDG_DATA_HOME";
    const char* fallback = which == UserFolder::Config ? "/.config"
                           : which == UserFolder::State ? "/.local/state"
                                                        : "/.local/share";
    std::string base = Absolute(std::getenv(variable));
    if (base.empty()) {
        const std::string home = Absolute(std::getenv("HOME"));
        if (home.empty()) return "";
        base = home + fallback;
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/kanarie/";
}

void ReplaceFile(const std::string& path, std::string_view bytes) {
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0)
        if (const int err = MakeEach(path.substr(0, slash)); err != 0) throw Error(Failure(path, err));
    // A name of our own beside the file, opened only if new: the mode the
    // file gets is the user's umask applied to 0666, as for any file made.
    const std::string temp = path + ".new-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) throw Error(Failure(path, errno));
    int err = WriteAll(fd, bytes);
    if (err == 0 && ::fdatasync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        throw Error(Failure(path, err));
    }
}

int ReadSmallFile(const std::string& path, std::string& bytes, size_t limit) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    char buffer[1024];
    int err = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) err = errno;
        else if (bytes.size() + size_t(n) > limit) err = EFBIG;
        if (n <= 0 || err != 0) break;
        bytes.append(buffer, size_t(n));
    }
    ::close(fd);
    if (err != 0) bytes.clear();
    return err;
}

}  // namespace platform
