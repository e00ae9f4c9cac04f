/*
 * Replaces a file in one step by filling a sibling ending in ".part" and renaming it over the
 * target; each failure is thrown, and a failed write or rename first tries to remove the sibling.
 */
#include "gen/output.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace datagen {

void WriteFileAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) throw std::runtime_error("cannot create folder " + path.parent_path().string() + ": " + error.message());
    }
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Closing flushes the buffer, so the check below also catches errors that appear only
        // then, before the old file is replaced.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error("cannot rename onto " + path.string());
    }
}

}  // namespace datagen
