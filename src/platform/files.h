#pragma once
// Data files are named as the story names them: relative to the program's
// folder, with backslashes, in whatever letter case the story happened to
// use ("EVENT\start.eve", "event\title.eve"). These helpers map such names
// onto this file system.
#include <string>

namespace platform {

// The folder of the running executable with a trailing '/'.
std::string ExecutableDir();

// Joins a relative name with backslash separators onto a folder, mapping
// the separators to '/'.
std::string JoinPath(const std::string& dir, const std::string& relative);

// The existing file a path names, each component matched without regard to
// ASCII letter case (an exact match wins); empty when there is none.
// Backslashes are taken as separators.
std::string ResolvePath(const std::string& path);

// True when path names an existing regular file (letter case aside).
bool FileExists(const std::string& path);

}  // namespace platform
