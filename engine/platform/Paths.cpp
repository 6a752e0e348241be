/*
 * Keeps the asset and data folders as process-wide strings and works out the default data folder
 * from the environment. The getters return references to those strings, so a later setter changes
 * what an earlier caller's reference shows. The environment is consulted for the data folder at
 * its first use, not at program start.
 */
#include "engine/platform/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {
std::string& assets() {
    static std::string s = ".";
    return s;
}
std::string& data() {
    static std::string s = Paths::defaultDataDir();
    return s;
}
}  // namespace

const std::string& Paths::assetDir() { return assets(); }
void Paths::setAssetDir(std::string dir) { assets() = std::move(dir); }
const std::string& Paths::dataDir() { return data(); }
void Paths::setDataDir(std::string dir) { data() = std::move(dir); }

std::string Paths::defaultDataDir(std::string* note) {
    if (const char* d = std::getenv("GRUBDELVE_DATA_DIR"); d && *d) return d;
    const char* x = std::getenv("XDG_DATA_HOME");
    // A relative value is passed over here and falls through to HOME, with the text in `ignored`
    // explaining it to the caller.
    if (x && *x == '/') return join(x, "grubdelve");
    const std::string ignored = x && *x ? std::string("ignoring XDG_DATA_HOME=") + x + " (not an absolute path)" : "";
    std::string dir, why;
    if (const char* h = std::getenv("HOME"); h && *h) {
        dir = join(h, ".local/share/grubdelve");
        why = ignored;
    } else {
        // No home to keep it in: the current folder, said with its whole path.
        std::error_code ec;
        const std::filesystem::path here = std::filesystem::current_path(ec);
        dir = ec ? "grubdelve-data" : (here / "grubdelve-data").string();
        why = ignored.empty() ? "neither HOME nor XDG_DATA_HOME is set" : ignored + " and HOME is not set";
    }
    // `note` is left untouched when the folder is a usual one, so the caller should pass it in
    // empty.
    if (note && !why.empty()) *note = why + ", so the game's data goes to " + dir;
    return dir;
}

std::string Paths::join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    // Joining "/a" or "/a/" with "/b" gives "/a/b"; with an empty folder the name comes back
    // unchanged, leading slashes included.
    std::string n = name;
    while (!n.empty() && n.front() == '/') n.erase(0, 1);
    if (dir.back() == '/') return dir + n;
    return dir + "/" + n;
}

}  // namespace engine
