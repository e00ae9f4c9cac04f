/*
 * Composes, encodes and writes the three loops one after another, so an exception in one leaves
 * the later ones unwritten.
 */
#include "gen/music.h"

#include "gen/output.h"

namespace datagen {

void WriteMusic(const std::filesystem::path& folder) {
    const std::filesystem::path music = folder / "music";
    WriteFileAtomic(music / "title.bgm", EncodeScore(ComposeTitle()));
    WriteFileAtomic(music / "general.bgm", EncodeScore(ComposeGeneral()));
    WriteFileAtomic(music / "love.bgm", EncodeScore(ComposeLove()));
}

}  // namespace datagen
