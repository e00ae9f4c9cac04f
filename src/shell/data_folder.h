#pragma once
// Where the data set is read from. The program's own folder comes first:
// the build lays the data set beside the program (make run), and a copied
// folder carries its own. An installed program keeps its data apart, under
// share/, in a folder set when it was built; that folder is named relative
// to the program's own, so an installed tree that is moved (staged under
// DESTDIR, a package unpacked elsewhere) still finds its data.
#include <string>

namespace DataFolder {

// True when dir (with a trailing '/') holds a data set: an EVENT folder, in
// any letter case, where the title picture lives.
bool HoldsData(const std::string& dir);

// The folder `relative` names from programDir (an absolute one stands as it
// is), without its "..", with a trailing '/'.
std::string Resolve(const std::string& programDir, const std::string& relative);

// The data folder of a program in programDir: programDir when it holds a
// data set; otherwise the installed folder when that one does; otherwise
// programDir still, so that what is missing is said where a reader of the
// build's own folder looks for it.
std::string Choose(const std::string& programDir, const std::string& installedFromProgram);

// Choose, with the installed folder this build was made for.
std::string Find(const std::string& programDir);

// The installed README, named from programDir; empty when it is not there.
std::string Readme(const std::string& programDir);

}  // namespace DataFolder
