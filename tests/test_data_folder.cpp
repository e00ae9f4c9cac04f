// Which folder the data set is read from: the program's own when it holds
// one, the installed data folder (named from the program's folder) when
// only that one does, and the program's own again when neither does.
#include <filesystem>
#include <string>

#include "harness.h"
#include "shell/data_folder.h"

namespace {

// An installed tree: the program in lib/kanarie/, the data under
// share/games/kanarie/; each case lays out what it names.
struct Layout {
    const char* name;
    const char* ownHolds;        // a folder made in the program's folder, or ""
    const char* installedHolds;  // a folder made in the installed data folder, or ""
    const char* relative;        // the installed folder, as the build names it
    const char* expected;        // "own", "installed"
};

const Layout kLayouts[] = {
    {"the build's own folder", "EVENT", "EVENT", "../../share/games/kanarie", "own"},
    {"a copied folder in other letter case", "event", "", "../../share/games/kanarie", "own"},
    {"installed", "", "EVENT", "../../share/games/kanarie", "installed"},
    {"installed, named with a trailing slash", "", "EVENT", "../../share/games/kanarie/", "installed"},
    {"installed, in other letter case", "", "Event", "../../share/games/kanarie", "installed"},
    {"neither holds a data set", "", "", "../../share/games/kanarie", "own"},
    {"only other folders beside the program", "BG", "EVENT", "../../share/games/kanarie", "installed"},
    {"a build that names no installed folder", "", "EVENT", "", "own"},
};

TEST(DataFolder, TheProgramsOwnFolderFirstThenTheInstalledOne) {
    for (const Layout& c : kLayouts) {
        testutil::TempDir root;
        const std::string own = root.Path() + "usr/lib/kanarie/";
        const std::string installed = root.Path() + "usr/share/games/kanarie/";
        std::filesystem::create_directories(own);
        std::filesystem::create_directories(installed);
        if (*c.ownHolds) std::filesystem::create_directories(own + c.ownHolds);
        if (*c.installedHolds) std::filesystem::create_directories(installed + c.installedHolds);

        const std::string expected = std::string(c.expected) == "own" ? own : installed;
        EXPECT_EQ(DataFolder::Choose(own, c.relative), expected) << c.name;
    }
}

// A file named EVENT is no data set: the folder is what the pictures are in.
TEST(DataFolder, AFileNamedLikeTheFolderIsNoDataSet) {
    testutil::TempDir root;
    const std::string own = root.Path() + "usr/lib/kanarie/";
    root.Write("usr/lib/kanarie/EVENT", {'x'});
    std::filesystem::create_directories(root.Path() + "usr/share/games/kanarie/EVENT");
    EXPECT_FALSE(DataFolder::HoldsData(own));
    EXPECT_EQ(DataFolder::Choose(own, "../../share/games/kanarie"), root.Path() + "usr/share/games/kanarie/");
}

TEST(DataFolder, ResolveNamesTheFolderPlainly) {
    struct Case {
        const char* programDir;
        const char* relative;
        const char* expected;
    };
    const Case cases[] = {
        {"/usr/lib/kanarie/", "../../share/games/kanarie", "/usr/share/games/kanarie/"},
        {"/usr/lib/kanarie/", "../../share/doc/kanarie/", "/usr/share/doc/kanarie/"},
        {"/opt/k/lib/kanarie/", "../../share/./games/kanarie", "/opt/k/share/games/kanarie/"},
        {"/usr/lib/kanarie/", "/srv/kanarie", "/srv/kanarie/"},
        {"/usr/lib/kanarie/", "", "/usr/lib/kanarie/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataFolder::Resolve(c.programDir, c.relative), c.expected) << c.programDir << " + " << c.relative;
}

}  // namespace
