// "ロード" and "セーブ": the eight bytes of the save record, whole, in
// SAVEDATA.DAT beside the program. A save never leaves a cut or empty file
// behind: the record goes into a new file beside the old one, which only
// replaces it once all eight bytes are on the disk. A load takes the record
// only when all eight bytes came.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "menu/menuform.h"
#include "platform/app.h"
#include "platform/error.h"
#include "platform/files.h"
#include "shell/common.h"
#include "shell/form1.h"

namespace {

const char kSaveFile[] = "SAVEDATA.DAT";

std::string SaveFailure(const std::string& path, const char* what, int err) {
    return std::string("Cannot ") + what + " the save file " + path + ": " + std::strerror(err);
}

// The file a save replaces: the one there is, whatever its letter case, or
// a new one under the name as written.
std::string SaveTarget() {
    const std::string written = Common::DataPath(kSaveFile);
    const std::string existing = platform::ResolvePath(written);
    return existing.empty() ? written : existing;
}

void WriteAll(int fd, const void* data, size_t size, const std::string& path) {
    const auto* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw platform::Error(SaveFailure(path, "write", n < 0 ? errno : ENOSPC));
        p += n;
        size -= size_t(n);
    }
}

}  // namespace

namespace Main {

void WriteSaveRecord(const std::string& path) {
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) throw platform::Error(SaveFailure(path, "write", errno));
    try {
        WriteAll(fd, &SaveRecord, sizeof SaveRecord, path);
        // On the disk before it takes the old file's place.
        if (::fsync(fd) != 0) throw platform::Error(SaveFailure(path, "write", errno));
        // mkstemp makes the file private; a save file is as readable as any other.
        ::fchmod(fd, 0644);
        if (::close(fd) != 0) {
            const int err = errno;
            ::unlink(temp.c_str());
            throw platform::Error(SaveFailure(path, "write", err));
        }
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        throw platform::Error(SaveFailure(path, "replace", err));
    }
}

void ReadSaveRecord(const std::string& path) {
    TSaveRecord scratch{};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw platform::Error(SaveFailure(path, "open", errno));
    size_t got = 0;
    auto* p = reinterpret_cast<uint8_t*>(&scratch);
    while (got < sizeof scratch) {
        const ssize_t n = ::read(fd, p + got, sizeof scratch - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            throw platform::Error(SaveFailure(path, "read", err));
        }
        if (n == 0) break;
        got += size_t(n);
    }
    ::close(fd);
    if (got < sizeof scratch)
        throw platform::Error("The save file " + path + " holds " + std::to_string(got) +
                              " bytes; a save holds 8. Nothing was loaded.");
    SaveRecord = scratch;  // bytes past the eighth are not the record's
}

}  // namespace Main

void TMenuForm::LoadGameClick() {
    const std::string path = Common::DataPath(kSaveFile);
    if (!platform::FileExists(path)) {
        platform::App::ShowMessage("セーブファイルがありません。\rセーブを実行して作成してください。");
        return;
    }
    Main::ReadSaveRecord(platform::ResolvePath(path));
    GameStartClick();
}

void TMenuForm::SaveGameClick() { Main::WriteSaveRecord(SaveTarget()); }
