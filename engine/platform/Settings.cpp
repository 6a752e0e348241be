/*
 * Looks up one key by reading settings.ini from the top on each call, so nothing is cached and an
 * edit to the file shows at the next lookup.
 */
#include "engine/platform/Settings.h"

#include <fstream>

#include "engine/platform/Paths.h"

namespace engine {
namespace {
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}
}  // namespace

std::string Settings::get(const std::string& key) {
    std::ifstream in(Paths::join(Paths::dataDir(), "settings.ini"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // The first matching line wins, even with an empty value. Only the first '=' splits, so "a
        // = b=c" gives "b=c".
        if (trim(line.substr(0, eq)) == key) return trim(line.substr(eq + 1));
    }
    return "";
}

}  // namespace engine
