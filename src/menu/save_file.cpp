// "ロード" and "セーブ": the eight bytes of the save record, whole, in
// SAVEDATA.DAT beside the program. A save never leaves a cut or empty file
// behind: the record goes into a new file beside the old one, which only
// replaces it once all eight bytes are on the disk, and the folder goes to
// the disk after the swap, so that a save that said nothing stays made
// through a power cut; one whose folder could not follow says so. A load
// takes the record only when all eight bytes came.
#include "menu/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "menu/menuform.h"
#include "platform/app.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/user_files.h"
#include "scenario/story.h"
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
    const std::string written = Main::SaveFilePath();
    const std::string existing = platform::ResolvePath(written);
    return existing.empty() ? written : existing;
}

// 0 once every byte is written, else why not.
int WriteAll(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : ENOSPC;
        p += n;
        size -= size_t(n);
    }
    return 0;
}

// The swap is an entry of the folder, and reaches the disk only with the
// folder: until then a power cut can bring back the old file. 0 once
// synced, else why not.
int SyncFolder(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // A file system that cannot sync a folder says so with EINVAL; it keeps
    // its entries some other way.
    return err == EINVAL ? 0 : err;
}

// The mode a file made by open(..., 0666) would have: the reader's umask
// decides who else may read the save. Linux tells it in /proc without
// changing it (umask() itself sets it, for every thread, while it reads);
// where it cannot be read the file stays as private as mkostemp made it.
mode_t NewFileMode() {
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0600;
    char status[4096];
    ssize_t got;
    do got = ::read(fd, status, sizeof status - 1);
    while (got < 0 && errno == EINTR);
    ::close(fd);
    if (got <= 0) return 0600;
    status[got] = '\0';
    const char* line = std::strstr(status, "\nUmask:");
    if (line == nullptr) return 0600;
    return 0666 & ~mode_t(std::strtoul(line + sizeof "\nUmask:" - 1, nullptr, 8));
}

}  // namespace

namespace Main {

TSaveRecord SaveRecord{};

std::string WriteSaveRecord(const std::string& path) {
    std::string temp = path + ".XXXXXX";
    // Close-on-exec from the start: a program started meanwhile, from any
    // thread, must not inherit the half-made file.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) throw platform::Error(SaveFailure(path, "write", errno));
    int err = WriteAll(fd, &SaveRecord, sizeof SaveRecord);
    // On the disk before it takes the old file's place.
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    // mkostemp makes the file private; a save file is as readable as any
    // other the reader makes.
    if (err == 0) ::fchmod(fd, NewFileMode());
    // Closed once, whatever close answers: Linux lets the descriptor go even
    // when close fails, and by a second close its number may be a file that
    // another thread has opened since.
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        throw platform::Error(SaveFailure(path, "write", err));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int renameErr = errno;
        ::unlink(temp.c_str());
        throw platform::Error(SaveFailure(path, "replace", renameErr));
    }
    // The save is made; only a power cut could still take it back.
    if (const int syncErr = SyncFolder(path); syncErr != 0)
        return "The game was saved in " + path + ", but its folder could not be synced to the disk (" +
               std::strerror(syncErr) + "): the save may not survive a power cut.";
    return "";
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
    // A place the story does not have was not written by this player; a
    // program that kept no places wrote 0 or 1, the story's beginning.
    if (scratch.Progress < 0 || scratch.Progress > Scenario::kClickWaits)
        throw platform::Error("The save file " + path + " names place " + std::to_string(scratch.Progress) +
                              ", but the story has places 1 to " + std::to_string(Scenario::kClickWaits) +
                              ". Nothing was loaded.");
    SaveRecord = scratch;  // bytes past the eighth are not the record's
}

std::string SaveFolderFor(const std::string& dataFolder) {
    // Beside the data where the reader may write there (a build, a copied
    // folder); an installed player keeps it in the reader's own data folder.
    if (::access(dataFolder.c_str(), W_OK) == 0) return dataFolder;
    const std::string own = platform::UserFolderPath(platform::UserFolder::Data);
    return own.empty() ? dataFolder : own;
}

std::string SaveFolder() { return SaveFolderFor(Common::AppDir); }

std::string SaveFilePath() { return platform::JoinPath(SaveFolder(), kSaveFile); }

}  // namespace Main

void TMenuForm::LoadGameClick() {
    const std::string path = Main::SaveFilePath();
    if (!platform::FileExists(path)) {
        platform::App::ShowMessage("セーブファイルがありません。\rセーブを実行して作成してください。");
        return;
    }
    Main::ReadSaveRecord(platform::ResolvePath(path));
    RunStory(std::max(1, Main::SaveRecord.Progress));
}

void TMenuForm::SaveGameClick() {
    const std::string target = SaveTarget();
    platform::MakeFolders(target.substr(0, target.rfind('/')));
    if (const std::string note = Main::WriteSaveRecord(target); !note.empty())
        platform::App::ShowMessage(note);
}
