/*
 * Reads a whole file into memory in 64 KiB chunks, with the size cap tested both on the reported
 * size and as the bytes come in. ReadPictureFile wraps ReadAll so that running out of memory also
 * arrives as an Error naming the path.
 */
#include "platform/picture_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include <sys/stat.h>

#include "platform/error.h"

namespace platform {

namespace {

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) throw Error(path + ": " + std::strerror(errno));

    const auto tooLarge = [&] {
        return Error(path + ": file too large (over " + std::to_string(kMaxPictureFileBytes >> 20) +
                     " MiB)");
    };
    constexpr size_t kChunk = size_t(1) << 16;
    std::vector<uint8_t> bytes;
    struct stat info;
    if (fstat(fileno(file.get()), &info) == 0 && S_ISREG(info.st_mode)) {
        if (uint64_t(info.st_size) > kMaxPictureFileBytes) throw tooLarge();
        // The spare chunk is there because the loop grows the buffer before each read. A
        // 100,000-byte file reserves 165,536 and never needs more than 131,072, so nothing is
        // reallocated.
        bytes.reserve(size_t(info.st_size) + kChunk);
    }
    // Still read in chunks up to the cap: a file may grow while we read it,
    // and a pipe has no size.
    for (;;) {
        const size_t used = bytes.size();
        if (used > kMaxPictureFileBytes) throw tooLarge();
        bytes.resize(used + kChunk);
        const size_t got = std::fread(bytes.data() + used, 1, kChunk, file.get());
        bytes.resize(used + got);
        // A short read means end of file or a failure; ferror below tells which.
        if (got < kChunk) break;
    }
    if (std::ferror(file.get())) throw Error(path + ": " + std::strerror(errno));
    return bytes;
}

}  // namespace

std::vector<uint8_t> ReadPictureFile(const std::string& path) {
    try {
        return ReadAll(path);
    } catch (const std::bad_alloc&) {
        throw Error(path + ": out of memory");
    }
}

}  // namespace platform
