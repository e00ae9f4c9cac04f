/*
 * Decides which folder the data is read from by looking for an EVENT folder on disk. Choose makes
 * the decision from the paths it is given; Find and Readme supply those set by the build. Folder
 * paths must end in '/', because names are appended to them directly.
 */
#include "shell/data_folder.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/files.h"

// Both set by the build (cmake/install.cmake), relative to the installed
// program's folder; a build without them looks in its own folder alone.
#ifndef KANARIE_DATA_DIR
#define KANARIE_DATA_DIR ""
#endif
#ifndef KANARIE_DOC_DIR
#define KANARIE_DOC_DIR ""
#endif

namespace DataFolder {

namespace {
bool IsFolder(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

bool HoldsData(const std::string& dir) { return IsFolder(platform::ResolvePath(dir + "EVENT")); }

std::string Resolve(const std::string& programDir, const std::string& relative) {
    std::filesystem::path path(relative);
    if (path.is_relative()) path = std::filesystem::path(programDir) / path;
    // Worked out on the text alone, so the folder need not exist: "/opt/k/bin/" with "../share/k"
    // gives "/opt/k/share/k/".
    std::string folder = path.lexically_normal().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string Choose(const std::string& programDir, const std::string& installedFromProgram) {
    if (installedFromProgram.empty() || HoldsData(programDir)) return programDir;
    const std::string installed = Resolve(programDir, installedFromProgram);
    return HoldsData(installed) ? installed : programDir;
}

std::string Find(const std::string& programDir) { return Choose(programDir, KANARIE_DATA_DIR); }

std::string Readme(const std::string& programDir) {
    // Tested first because an empty path would resolve to the program's own folder, and a
    // README.md there would pass for the installed one.
    if (std::string(KANARIE_DOC_DIR).empty()) return {};
    const std::string readme = Resolve(programDir, KANARIE_DOC_DIR) + "README.md";
    return IsFile(readme) ? readme : std::string();
}

}  // namespace DataFolder
