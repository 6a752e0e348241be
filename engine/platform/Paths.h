#pragma once
// Where the game's files live on this machine.
//
// The asset folder is read-only and holds the level files ("N.txt"). The private data folder
// holds the save file, the preference store, the debug log and screenshots. Its default is
// $XDG_DATA_HOME/grubdelve (or ~/.local/share/grubdelve); the GRUBDELVE_DATA_DIR variable and
// the --data-dir option override it.

#include <string>

namespace engine {

class Paths {
public:
    static const std::string& assetDir();
    static void setAssetDir(std::string dir);
    static const std::string& dataDir();
    static void setDataDir(std::string dir);
    // The default data folder from the environment, as described above.
    static std::string defaultDataDir();
    // Joins a folder and a name with exactly one '/' between them.
    static std::string join(const std::string& dir, const std::string& name);
};

}  // namespace engine
