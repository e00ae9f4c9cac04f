#pragma once
// The files the player keeps for its reader, where the desktop expects
// them: settings under $XDG_CONFIG_HOME, what it notes by itself (the
// reader's place) under $XDG_STATE_HOME, saves under $XDG_DATA_HOME, each
// in a folder "kanarie" of its own. Every file is written whole: a new file
// that takes the old one's place only once all of it is written.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

enum class UserFolder { Config, State, Data };

// The folder with a trailing '/', made on the first write; empty when
// neither the XDG variable nor HOME names an absolute folder.
std::string UserFolderPath(UserFolder which);

// Makes the folder and each one missing on the way, for the user alone;
// raises platform::Error naming the folder when one cannot be made.
void MakeFolders(const std::string& folder);

// Writes `bytes` as the file at `path`, making its folder (for the user
// alone) if needed. The old file stays whole until the new one is complete
// on the disk and renamed over it. A failure raises platform::Error naming
// the file and why, with nothing left behind.
void ReplaceFile(const std::string& path, std::string_view bytes);

// The whole file into `bytes`: 0, or why not (ENOENT when there is none,
// EFBIG past `limit` bytes: none of these files is ever large, and one that
// is was not written by the player), with `bytes` empty.
int ReadSmallFile(const std::string& path, std::string& bytes, size_t limit = 4096);

}  // namespace platform
