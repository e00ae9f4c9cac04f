#pragma once
// The save record: eight bytes held in memory and stored whole, with no
// header, as "SAVEDATA.DAT" in the program's folder (save_file.cpp, with the
// menu's save and load items).
#include <cstdint>
#include <string>

namespace Main {

// Eight bytes, stored whole as the save file.
#pragma pack(push, 1)
struct TSaveRecord {
    uint8_t Flag1;
    uint8_t Flag2;
    uint8_t Padding[2];
    int32_t Progress;
};
#pragma pack(pop)
static_assert(sizeof(TSaveRecord) == 8);
extern TSaveRecord SaveRecord;

// Where the save file is: "SAVEDATA.DAT" in the program's folder where
// the reader may write there, otherwise in $XDG_DATA_HOME/kanarie/.
std::string SaveFolder();
std::string SaveFolderFor(const std::string& dataFolder);
std::string SaveFilePath();

// The record as the file at `path` holds it; a file of fewer than eight
// bytes, one that cannot be read, or one whose progress names no place of
// the story (below 0, past its last click wait), raises platform::Error
// naming it and leaves the record as it was (menu/save_file.cpp).
void ReadSaveRecord(const std::string& path);
// The record into the file at `path`, replacing it only once written
// whole: a failure raises platform::Error naming it, the old file intact.
// Once the new file has taken the old one's place the save is made; should
// its folder then fail to reach the disk, the text returned tells the
// reader so ("" when all is on the disk).
[[nodiscard]] std::string WriteSaveRecord(const std::string& path);

}  // namespace Main
