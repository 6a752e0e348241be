/*
 * Looks up text settings by reading the file afresh at each call, so an edit takes effect at the
 * next look-up without a restart. Both public calls go through readSettings(), where an absent
 * file gives no text and no reason, and an unreadable one gives a reason.
 */
#include "engine/platform/Settings.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::string path() { return Paths::join(Paths::dataDir(), Settings::kFileName); }

// The file's text; nothing, with the reason, when it is there but cannot be read as settings.
std::optional<std::string> readSettings(std::string& why) {
    FileRead file = FileRead::regular(path(), Settings::kMaxFileBytes);
    if (file.ok) return std::move(file.bytes);
    if (!file.missing) why = "cannot read " + path() + ": " + file.why + "; the settings keep their defaults";
    return std::nullopt;
}

}  // namespace

std::string Settings::get(const std::string& key) {
    std::string why;
    std::optional<std::string> text = readSettings(why);
    // The same problem is logged once, not at every look-up.
    static std::string logged;
    if (!why.empty() && why != logged) Debug::log("Settings: " + why);
    // Storing an empty reason after a good read means the same problem is logged again if it comes
    // back.
    logged = why;
    if (!text) return "";
    std::istringstream in(std::move(*text));
    std::string line;
    while (std::getline(in, line)) {
        // Only a '#' in the first column marks a comment, as the line is not trimmed yet.
        if (line.empty() || line[0] == '#') continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // The first matching line wins, and only the first '=' splits it, so "key = a=b" gives
        // "a=b".
        if (trim(line.substr(0, eq)) == key) return trim(line.substr(eq + 1));
    }
    return "";
}

std::optional<std::string> Settings::problem() {
    std::string why;
    readSettings(why);
    if (why.empty()) return std::nullopt;
    return why;
}

}  // namespace engine
