#pragma once
// Where the game's files live on this machine.
//
// The asset folder is read-only and holds the level files ("N.txt"). The private data folder
// holds the save file, the preference store, the debug log and screenshots. Its default is
// $XDG_DATA_HOME/grubdelve (or ~/.local/share/grubdelve); the GRUBDELVE_DATA_DIR variable and
// the --data-dir option override it. An XDG_DATA_HOME that is not an absolute path is ignored,
// as the XDG rules say; with neither it nor HOME the folder is ./grubdelve-data, which the
// game then says.

#include <string>

namespace engine {

class Paths {
public:
    static const std::string& assetDir();
    static void setAssetDir(std::string dir);
    static const std::string& dataDir();
    static void setDataDir(std::string dir);
    // The default data folder from the environment, as described above. When it is not the
    // usual one (no home, an XDG_DATA_HOME that is ignored), `note` says where it is and why.
    static std::string defaultDataDir(std::string* note = nullptr);
    // Joins a folder and a name with exactly one '/' between them.
    static std::string join(const std::string& dir, const std::string& name);
};

}  // namespace engine
