/*
 * Holds the two folders in function-local statics, created with their defaults on first use and
 * replaced by the setters.
 */
#include "engine/platform/Paths.h"

#include <cstdlib>

namespace engine {
namespace {
std::string& assets() {
    static std::string s = ".";
    return s;
}
std::string& data() {
    // The environment is read once, at the first use of data(); later changes to it have no effect
    // here.
    static std::string s = Paths::defaultDataDir();
    return s;
}
}  // namespace

const std::string& Paths::assetDir() { return assets(); }
void Paths::setAssetDir(std::string dir) { assets() = std::move(dir); }
const std::string& Paths::dataDir() { return data(); }
void Paths::setDataDir(std::string dir) { data() = std::move(dir); }

std::string Paths::defaultDataDir() {
    // A variable set to an empty string counts as unset and the next is tried.
    if (const char* d = std::getenv("GRUBDELVE_DATA_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return join(x, "grubdelve");
    if (const char* h = std::getenv("HOME"); h && *h) return join(h, ".local/share/grubdelve");
    return "grubdelve-data";
}

std::string Paths::join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    std::string n = name;
    while (!n.empty() && n.front() == '/') n.erase(0, 1);
    // Joining "a/" and "/b" gives "a/b".
    if (dir.back() == '/') return dir + n;
    return dir + "/" + n;
}

}  // namespace engine
