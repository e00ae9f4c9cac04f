#include "gen/art.h"

#include "gen/finish.h"
#include "gen/output.h"
#include "gen/pictures.h"
#include "gen/sprites.h"

namespace datagen {

void WriteDemoArt(const std::filesystem::path& folder) {
    struct Picture {
        const char* file;
        Canvas (*paint)();
    };
    // The names are the story's; the extensions say where a file is used,
    // not how it is encoded.
    static constexpr Picture kPictures[] = {
        {"BG/road.bg", PaintRoad},
        {"BG/okujou.bg", PaintRooftop},
        {"BG/rooms.bg", PaintSaraRoom},
        {"BG/roomk.bg", PaintNightRoom},
        {"EVENT/title.eve", PaintTitleCard},
        {"EVENT/eve01.eve", PaintRoofSunset},
        {"EVENT/eve02.eve", PaintRainyWindow},
        {"EVENT/eve03.eve", PaintTwoUnderTree},
        {"EVENT/eve04.eve", PaintStarryNight},
        {"EVENT/eve05.eve", PaintWhiteDream},
    };
    for (const Picture& picture : kPictures) WriteFileAtomic(folder / picture.file, EncodePicture(picture.paint()));
    WriteSprites(folder);
}

}  // namespace datagen
