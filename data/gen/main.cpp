// kanarie_datagen <output-dir> [<icon-dir>]: paints the demo data set into
// the folder the player is built into, and the desktop's icons into an icon
// theme's folder. Everything is drawn from fixed seeds, so every build
// writes the same files.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "gen/art.h"
#include "gen/icon.h"
#include "gen/jpeg_writer.h"
#include "gen/marks.h"
#include "gen/music.h"
#include "gen/output.h"
#include "gen/title.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: kanarie_datagen <output-dir> [<icon-dir>]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    try {
        const datagen::Canvas title = datagen::PaintTitle();
        // The title picture keeps its ".eve" name: the story opens it as an
        // event picture, whatever the bytes inside.
        datagen::WriteFileAtomic(out / "EVENT" / "start.eve",
                                 datagen::EncodeJpeg(title.Width(), title.Height(), title.ToBytes()));
        datagen::WriteDemoArt(out);
        datagen::WriteMarks(out);
        datagen::WriteMusic(out);
        if (argc == 3) datagen::WriteIcons(argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kanarie_datagen: %s\n", e.what());
        return 1;
    }
    return 0;
}
