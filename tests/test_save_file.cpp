// "SAVEDATA.DAT": the eight bytes a save writes, what a load takes from
// files of every length, that a save which cannot be made leaves the old
// file as it was, what a save does when the disk refuses its close, the
// sync of its new file or that of its folder, and the new file's mode.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "menu/save_file.h"
#include "platform/error.h"

#include "story_fixture.h"

// close() and fsync() of this test program pass through here: a test arms
// them to make the disk refuse a close or a sync, and to see what the save
// does then. Unarmed they are the C library's own.
namespace diskfaults {
std::string savePath;     // armed: the save file whose descriptors are watched, as /proc names it
int closeFailure = 0;     // the errno the close of the save's new file fails with
int closedFailing = -1;   // the descriptor whose close failed
int closesAfter = 0;      // closes of that number after its failed one
int fileSyncFailure = 0;  // the errno the fsync of the save's new file fails with
int filesSynced = 0;      // fsyncs of the save's new file
bool syncedCloseOnExec = true;  // its descriptor was close-on-exec at each of them
int folderSyncFailure = 0;  // the errno a folder's fsync fails with
std::vector<std::string> foldersSynced;  // at each sync of a folder: its path
std::vector<std::vector<uint8_t>> saveAtFolderSync;  // and the save file then

std::string PathOf(int fd) {
    char link[64], target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, size_t(n)) : std::string();
}
void Watch(const std::string& folder) {
    savePath = (std::filesystem::canonical(folder) / "SAVEDATA.DAT").string();
}
void Disarm() {
    savePath.clear();
    closeFailure = fileSyncFailure = filesSynced = folderSyncFailure = closesAfter = 0;
    closedFailing = -1;
    syncedCloseOnExec = true;
    foldersSynced.clear();
    saveAtFolderSync.clear();
}
}  // namespace diskfaults

extern "C" int close(int fd) {
    using namespace diskfaults;
    static auto* real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "close"));
    if (savePath.empty()) return real(fd);
    if (fd == closedFailing) ++closesAfter;
    if (closeFailure != 0 && PathOf(fd).rfind(savePath + ".", 0) == 0) {
        // As Linux does: the descriptor is let go, and the close fails.
        real(fd);
        closedFailing = fd;
        errno = closeFailure;
        return -1;
    }
    return real(fd);
}

extern "C" int fsync(int fd) {
    using namespace diskfaults;
    static auto* real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    struct stat st {};
    if (savePath.empty() || ::fstat(fd, &st) != 0) return real(fd);
    if (S_ISREG(st.st_mode) && PathOf(fd).rfind(savePath + ".", 0) == 0) {
        ++filesSynced;
        syncedCloseOnExec = syncedCloseOnExec && (::fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0;
        if (fileSyncFailure == 0) return real(fd);
        errno = fileSyncFailure;
        return -1;
    }
    if (!S_ISDIR(st.st_mode)) return real(fd);
    foldersSynced.push_back(PathOf(fd));
    const std::string watched = std::exchange(savePath, "");  // the reading's own closes are not watched
    saveAtFolderSync.push_back(testutil::ReadFile(watched));
    savePath = watched;
    if (folderSyncFailure != 0) {
        errno = folderSyncFailure;
        return -1;
    }
    return real(fd);
}

namespace {

using Bytes = std::vector<uint8_t>;

class SaveFile : public testutil::StoryRun {
protected:
    std::string SavePath() { return Common::AppDir + "SAVEDATA.DAT"; }
};

TEST_F(SaveFile, HoldsTheRecordBeforeAndAfterAStartAndKeepsLoadedPadding) {
    BoundStories(2);  // a start and a load
    testutil::TempDir dir;
    UseDataCopy(dir);
    MenuForm->SaveGameClick();
    EXPECT_EQ(testutil::ReadFile(SavePath()), Bytes(8, 0));

    // Read to the end, the record's progress is the story's last click wait.
    const auto last = uint8_t(Scenario::kClickWaits);
    MenuForm->GameStartClick();
    MenuForm->SaveGameClick();
    EXPECT_EQ(testutil::ReadFile(SavePath()), (Bytes{0, 0, 0, 0, last, 0, 0, 0}));

    // A load brings other bytes into the padding; the story leaves them, and
    // the next save writes them back as held.
    dir.Write("SAVEDATA.DAT", {7, 9, 0xAB, 0xCD, 5, 0, 0, 0});
    MenuForm->LoadGameClick();
    MenuForm->SaveGameClick();
    EXPECT_EQ(testutil::ReadFile(SavePath()), (Bytes{0, 0, 0xAB, 0xCD, last, 0, 0, 0}));
    EXPECT_TRUE(sys.Boxes().empty());
    // Nothing of the save's own making is left beside it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

struct LoadCase {
    const char* name;
    Bytes file;   // empty with `missing`
    bool missing;
    bool starts;  // the story runs
    const char* message;  // a piece of the box's text, "" for none
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// A file of n bytes whose progress, where it has one, names click wait 2.
Bytes Sized(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = i == 4 ? 2 : i > 4 && i < 8 ? 0 : uint8_t(0x10 + i);
    return b;
}

const LoadCase kLoads[] = {
    {"NoFile", {}, true, false, "セーブファイルがありません。\rセーブを実行して作成してください。"},
    {"Empty", Sized(0), false, false, "holds 0 bytes; a save holds 8. Nothing was loaded."},
    {"SevenBytes", Sized(7), false, false, "holds 7 bytes; a save holds 8. Nothing was loaded."},
    {"EightBytes", Sized(8), false, true, ""},
    {"NineBytes", Sized(9), false, true, ""},
    {"FourKilobytes", Sized(4096), false, true, ""},
};

class SaveLoad : public SaveFile, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SaveLoad, TakesAWholeRecordOrNothing) {
    const LoadCase& c = GetParam();
    testutil::TempDir dir;
    UseDataCopy(dir);
    if (!c.missing) dir.Write("savedata.dat", c.file);  // any letter case will do
    Main::SaveRecord = {1, 2, {3, 4}, 5};
    Main::TSaveRecord seen{};
    onStep = [&](const Scenario::TraceEntry& e) {
        if (trace.size() == 1) seen = Main::SaveRecord;  // the story's first step has run
        (void)e;
    };
    platform::App::Guarded([] { MenuForm->LoadGameClick(); });

    EXPECT_EQ(!trace.empty(), c.starts);
    if (c.starts) {
        // The file's padding came in; the story set its own three fields.
        EXPECT_EQ(seen.Padding[0], c.file[2]);
        EXPECT_EQ(seen.Padding[1], c.file[3]);
        EXPECT_EQ(seen.Progress, 1);
        EXPECT_TRUE(sys.Boxes().empty());
    } else {
        EXPECT_EQ(Main::SaveRecord.Flag1, 1) << "nothing of a short file is taken";
        EXPECT_EQ(Main::SaveRecord.Progress, 5);
        ASSERT_EQ(sys.Boxes().size(), 1u);
        EXPECT_NE(sys.Boxes()[0].text.find(c.message), std::string::npos) << sys.Boxes()[0].text;
        if (!c.missing) {
            EXPECT_NE(sys.Boxes()[0].text.find(dir.Path() + "savedata.dat"), std::string::npos);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SaveLoad, ::testing::ValuesIn(kLoads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFile, ASaveThatCannotBeMadeNamesTheFileAndLeavesWhatWasThere) {
    // A folder where the save file should be.
    testutil::TempDir dir;
    Common::AppDir = dir.Path();
    std::filesystem::create_directory(dir.Path() + "SAVEDATA.DAT");
    dir.Write("SAVEDATA.DAT/keep", {1, 2, 3});
    platform::App::Guarded([] { MenuForm->SaveGameClick(); });
    ASSERT_EQ(sys.Boxes().size(), 1u);
    EXPECT_NE(sys.Boxes()[0].text.find("Cannot replace the save file " + dir.Path() + "SAVEDATA.DAT"),
              std::string::npos)
        << sys.Boxes()[0].text;
    EXPECT_EQ(testutil::ReadFile(dir.Path() + "SAVEDATA.DAT/keep"), (Bytes{1, 2, 3}));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++entries;
    EXPECT_EQ(entries, 1) << "no half-made file left beside it";

    // A load of that folder-as-file finds no save.
    platform::App::Guarded([] { MenuForm->LoadGameClick(); });
    ASSERT_EQ(sys.Boxes().size(), 2u);
    EXPECT_EQ(sys.Boxes()[1].text, "セーブファイルがありません。\rセーブを実行して作成してください。");
}

TEST_F(SaveFile, AProgramFolderTheReaderCannotWriteSavesInTheReadersOwn) {
    // As installed: the data folder is not the reader's to write (here it
    // is not there at all); the save goes to $XDG_DATA_HOME/kanarie/, made
    // for it, and a load finds it there.
    testutil::TempDir dir;
    Common::AppDir = dir.Path() + "gone/";
    const std::string own = userHome.Path() + "XDG_DATA_HOME/kanarie/SAVEDATA.DAT";
    EXPECT_EQ(Main::SaveFilePath(), own);
    Main::SaveRecord = {0, 0, {0, 0}, 3};
    platform::App::Guarded([] { MenuForm->SaveGameClick(); });
    EXPECT_TRUE(sys.Boxes().empty());
    EXPECT_EQ(testutil::ReadFile(own), (Bytes{0, 0, 0, 0, 3, 0, 0, 0}));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "gone"));
}

TEST_F(SaveFile, AFullDiskLeavesTheOldSaveWhole) {
    // A file size limit of four bytes stands in for a disk with four bytes
    // left: the write of the new record falls short.
    testutil::TempDir dir;
    dir.Write("SAVEDATA.DAT", Bytes(8, 0x5A));
    const std::string path = dir.Path() + "SAVEDATA.DAT";
    Main::SaveRecord.Progress = 1;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4, 4};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            (void)Main::WriteSaveRecord(path);
        } catch (const platform::Error& e) {
            _exit(std::string(e.what()).find("Cannot write the save file " + path) == 0 ? 0 : 2);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save claimed success; 2: the message does not name the file";
    EXPECT_EQ(testutil::ReadFile(path), Bytes(8, 0x5A));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++files;
    EXPECT_EQ(files, 1) << "no half-written file left beside it";
}

TEST_F(SaveFile, AnInstalledProgramsFolderThatTheReaderCannotWriteKeepsItsSave) {
    // Installed under /usr the program's folder is root's, and the reader
    // runs it as someone else: a save there is refused by the folder, names
    // the file and leaves the save there was; a load still reads it. Root
    // writes anywhere, so as root the child becomes nobody.
    testutil::TempDir dir;
    dir.Write("SAVEDATA.DAT", {3, 0, 0, 0, 7, 0, 0, 0});
    const std::string path = dir.Path() + "SAVEDATA.DAT";
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::getuid() == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(3);
        } else if (::chmod(dir.Path().c_str(), 0555) != 0) {
            _exit(3);
        }
        if (::access(dir.Path().c_str(), W_OK) == 0) _exit(3);
        Main::SaveRecord = {};
        try {
            Main::ReadSaveRecord(path);
        } catch (const platform::Error&) {
            _exit(4);
        }
        if (Main::SaveRecord.Flag1 != 3 || Main::SaveRecord.Progress != 7) _exit(4);
        try {
            (void)Main::WriteSaveRecord(path);
        } catch (const platform::Error& e) {
            _exit(std::string(e.what()) == "Cannot write the save file " + path + ": Permission denied" ? 0 : 2);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ::chmod(dir.Path().c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save claimed success; 2: the message does not name the file "
                                         "and the reason; 3: the folder could still be written; 4: no load";
    EXPECT_EQ(testutil::ReadFile(path), (Bytes{3, 0, 0, 0, 7, 0, 0, 0}));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++files;
    EXPECT_EQ(files, 1) << "nothing left beside it";
}

TEST_F(SaveFile, ASaveReplacesTheFileInTheLetterCaseItHas) {
    testutil::TempDir dir;
    Common::AppDir = dir.Path();
    dir.Write("SaveData.dat", Bytes(8, 0xEE));
    Main::SaveRecord.Progress = 1;
    MenuForm->SaveGameClick();
    EXPECT_EQ(testutil::ReadFile(dir.Path() + "SaveData.dat"), (Bytes{0, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "SAVEDATA.DAT"));
}

// A program folder holding an old save of 0x5A bytes, the record as a
// story's start sets it, and the disk's faults watching the folder; the
// save file's path.
std::string OldSaveWatched(testutil::TempDir& dir) {
    Common::AppDir = dir.Path();
    dir.Write("SAVEDATA.DAT", Bytes(8, 0x5A));
    Main::SaveRecord.Progress = 1;
    diskfaults::Watch(dir.Path());
    return dir.Path() + "SAVEDATA.DAT";
}

TEST_F(SaveFile, AFailedCloseIsReportedAndTheDescriptorIsNotClosedTwice) {
    // A close fails with the disk's own error (EIO on NFS, for one) once
    // the bytes have gone their way; the save was not made.
    testutil::TempDir dir;
    const std::string path = OldSaveWatched(dir);
    diskfaults::closeFailure = EIO;
    platform::App::Guarded([] { MenuForm->SaveGameClick(); });
    const int failed = diskfaults::closedFailing, closesAfter = diskfaults::closesAfter;
    diskfaults::Disarm();

    ASSERT_GE(failed, 0) << "the save's new file was never closed";
    EXPECT_EQ(closesAfter, 0) << "descriptor " << failed << " closed again after its close failed";
    ASSERT_EQ(sys.Boxes().size(), 1u);
    EXPECT_EQ(sys.Boxes()[0].text, "Cannot write the save file " + path + ": " + std::strerror(EIO));
    EXPECT_EQ(testutil::ReadFile(path), Bytes(8, 0x5A));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++files;
    EXPECT_EQ(files, 1) << "no half-made file left beside it";
}

struct FolderSyncCase {
    const char* name;
    int failure;  // the errno of the folder's fsync, 0 for none
    bool told;    // the reader is told the save may not survive a power cut
};
void PrintTo(const FolderSyncCase& c, std::ostream* os) { *os << c.name; }

const FolderSyncCase kFolderSyncs[] = {
    {"Synced", 0, false},
    // Some file systems cannot sync a folder at all.
    {"RefusedByTheFileSystem", EINVAL, false},
    {"DiskError", EIO, true},
};

class SaveFolderSync : public SaveFile, public ::testing::WithParamInterface<FolderSyncCase> {};

TEST_P(SaveFolderSync, TheFolderGoesToTheDiskAfterTheSwap) {
    const FolderSyncCase& c = GetParam();
    testutil::TempDir dir;
    const std::string path = OldSaveWatched(dir);
    diskfaults::folderSyncFailure = c.failure;
    platform::App::Guarded([] { MenuForm->SaveGameClick(); });
    const auto synced = diskfaults::foldersSynced;
    const auto seen = diskfaults::saveAtFolderSync;
    diskfaults::Disarm();

    const Bytes record{0, 0, 0, 0, 1, 0, 0, 0};
    ASSERT_EQ(synced.size(), 1u) << "the folder was not synced once";
    EXPECT_EQ(synced[0], std::filesystem::canonical(dir.Path()).string());
    EXPECT_EQ(seen[0], record) << "the folder was synced before the new file took the old one's place";
    EXPECT_EQ(testutil::ReadFile(path), record);
    if (!c.told) {
        EXPECT_TRUE(sys.Boxes().empty()) << sys.Boxes()[0].text;
    } else {
        // The save is made: the reader hears that, and what is not sure yet.
        ASSERT_EQ(sys.Boxes().size(), 1u);
        EXPECT_EQ(sys.Boxes()[0].text, "The game was saved in " + path +
                                           ", but its folder could not be synced to the disk (" +
                                           std::strerror(c.failure) + "): the save may not survive a power cut.");
        EXPECT_EQ(sys.Boxes()[0].kind, platform::MessageKind::Information);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SaveFolderSync, ::testing::ValuesIn(kFolderSyncs),
                         [](const auto& info) { return std::string(info.param.name); });

struct FileSyncCase {
    const char* name;
    int failure;  // the errno of the new file's fsync
};
void PrintTo(const FileSyncCase& c, std::ostream* os) { *os << c.name; }

const FileSyncCase kFileSyncs[] = {
    {"DiskError", EIO},
    // NFS and thin-provisioned disks find out only when the bytes go.
    {"NoSpaceLeft", ENOSPC},
};

class SaveFileSync : public SaveFile, public ::testing::WithParamInterface<FileSyncCase> {};

TEST_P(SaveFileSync, ANewFileThatCannotReachTheDiskLeavesTheOldSaveWholeAndNothingBeside) {
    const FileSyncCase& c = GetParam();
    testutil::TempDir dir;
    const std::string path = OldSaveWatched(dir);
    diskfaults::fileSyncFailure = c.failure;
    platform::App::Guarded([] { MenuForm->SaveGameClick(); });
    const int synced = diskfaults::filesSynced;
    diskfaults::Disarm();

    ASSERT_EQ(synced, 1) << "the new file was not synced once";
    ASSERT_EQ(sys.Boxes().size(), 1u);
    EXPECT_EQ(sys.Boxes()[0].text, "Cannot write the save file " + path + ": " + std::strerror(c.failure));
    EXPECT_EQ(sys.Boxes()[0].kind, platform::MessageKind::Error);
    EXPECT_EQ(testutil::ReadFile(path), Bytes(8, 0x5A));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++files;
    EXPECT_EQ(files, 1) << "the new file was left beside the old one";
}

INSTANTIATE_TEST_SUITE_P(Table, SaveFileSync, ::testing::ValuesIn(kFileSyncs),
                         [](const auto& info) { return std::string(info.param.name); });

struct ModeCase {
    const char* name;
    mode_t umask;
    mode_t mode;  // the save file's
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

const ModeCase kModes[] = {
    {"Usual", 022, 0644},
    {"GroupReads", 027, 0640},
    {"Private", 077, 0600},
    {"GroupWrites", 002, 0664},
};

class SaveFileMode : public SaveFile, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SaveFileMode, TheNewFileIsAsReadableAsTheUmaskLetsAndNoProgramInheritsIt) {
    const ModeCase& c = GetParam();
    const mode_t before = ::umask(c.umask);
    testutil::TempDir dir;
    const std::string path = OldSaveWatched(dir);
    platform::App::Guarded([] { MenuForm->SaveGameClick(); });
    const int synced = diskfaults::filesSynced;
    const bool closeOnExec = diskfaults::syncedCloseOnExec;
    diskfaults::Disarm();
    ::umask(before);

    EXPECT_TRUE(sys.Boxes().empty()) << sys.Boxes()[0].text;
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.mode) << std::oct << (st.st_mode & 07777);
    ASSERT_EQ(synced, 1) << "the new file was not synced once";
    EXPECT_TRUE(closeOnExec) << "the new file's descriptor would pass to a program started meanwhile";
}

INSTANTIATE_TEST_SUITE_P(Table, SaveFileMode, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
