/*
 * Turns story-style names into real paths by trying the name as written, then searching directory
 * by directory for an entry that differs only in case. FileExists builds on ResolvePath, which
 * reads the disk on every call and keeps no cache.
 */
#include "platform/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <strings.h>
#include <vector>

namespace platform {

std::string ExecutableDir() {
    std::vector<char> buf(4096);
    // readlink adds no terminator, so the string is built from the returned length; on failure
    // "./" stands in and yields the current directory.
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    std::string path = n > 0 ? std::string(buf.data(), size_t(n)) : std::string("./");
    return path.substr(0, path.find_last_of('/') + 1);
}

std::string JoinPath(const std::string& dir, const std::string& relative) {
    std::string rel = relative;
    std::replace(rel.begin(), rel.end(), '\\', '/');
    return dir + rel;
}

namespace {
bool Exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

// The entry of dir whose name equals name in any letter case.
std::string MatchEntry(const std::string& dir, const std::string& name) {
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (d == nullptr) return {};
    std::string found;
    while (dirent* e = readdir(d)) {
        // Among entries that differ only in case, the first one the directory lists wins.
        if (strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}
}  // namespace

std::string ResolvePath(const std::string& path) {
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    if (p.empty()) return {};
    if (Exists(p)) return p;

    // Walk the components, keeping the longest prefix that exists as written.
    std::string resolved = p[0] == '/' ? "/" : "";
    // For "EVENT\start.eve" with event/Start.eve on disk, "EVENT" is matched to "event", then
    // "start.eve" is looked up inside "event/", giving "event/Start.eve".
    size_t pos = p[0] == '/' ? 1 : 0;
    while (pos <= p.size()) {
        size_t next = p.find('/', pos);
        if (next == std::string::npos) next = p.size();
        std::string part = p.substr(pos, next - pos);
        pos = next + 1;
        // Doubled and trailing slashes give empty parts, which are skipped.
        if (part.empty()) continue;
        std::string candidate = resolved + part;
        if (!Exists(candidate)) {
            std::string match = MatchEntry(resolved, part);
            if (match.empty()) return {};
            candidate = resolved + match;
        }
        resolved = candidate;
        if (next < p.size()) resolved += '/';
    }
    return resolved;
}

bool FileExists(const std::string& path) {
    std::string real = ResolvePath(path);
    struct stat st;
    // A directory can resolve, but fails the regular-file test here.
    return !real.empty() && ::stat(real.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace platform
