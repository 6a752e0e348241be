/*
 * Loads integer preferences from a text file into a sorted map, answers look-ups from memory and
 * rewrites the whole file after a change. Loading goes line by line and collects what parses; if
 * something did not, the old file is moved aside and a new one is saved from the map. Failures end
 * in the debug log rather than reaching the caller, except through the result of save(). The
 * shared store is one replaceable object, created from the data folder current at that moment.
 */
#include "engine/platform/Preferences.h"

#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/KeptCopy.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

constexpr std::string_view kHeader = "# Grubdelve preferences: one key=value line each, whole numbers\n";

std::string_view trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The whole text must be one number that fits an int: "-5" is taken, while "+5", "12x", an empty
// text and an overflowing value are refused. `out` may already be changed on refusal, as "12x"
// leaves 12 in it, so it counts only when the result is true.
bool parseInt(std::string_view s, int& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return !s.empty() && r.ec == std::errc() && r.ptr == end;
}

std::unique_ptr<Preferences>& sharedStore() {
    static std::unique_ptr<Preferences> store;
    return store;
}

}  // namespace

Preferences::Preferences(std::string path) : path_(std::move(path)) {}

Preferences& Preferences::shared() {
    if (!sharedStore()) openShared();
    return *sharedStore();
}

// This destroys the previous store, so a reference obtained earlier from shared() must not be used
// afterwards.
void Preferences::openShared() {
    sharedStore() = std::make_unique<Preferences>(Paths::join(Paths::dataDir(), kFileName));
    sharedStore()->load();
}

// These limits make a saved key read back as itself: '=' would move the split point, a leading '#'
// would turn the line into a comment, and outer spaces would be trimmed off.
bool Preferences::isValidKey(std::string_view key) {
    if (key.empty() || key.front() == '#' || key.front() == ' ' || key.back() == ' ') return false;
    for (char ch : key) {
        if (ch < ' ' || ch > '~' || ch == '=') return false;
    }
    return true;
}

void Preferences::load() {
    values_.clear();
    // Plain files only: a pipe or a device under the store's name is no store, and is never read.
    FileRead file = FileRead::regular(path_, kMaxFileBytes);
    // A missing file is the normal first run, so nothing is logged or written.
    if (file.missing) return;
    if (file.tooLong) {
        keepDamaged("Preferences: " + path_ + " is not a preference file; starting empty");
        return;
    }
    if (!file.ok) {
        keepDamaged("Preferences: cannot read " + path_ + " (" + file.why + "); starting empty");
        return;
    }
    std::istringstream in(std::move(file.bytes));
    std::string line;
    int lineNo = 0;
    int skipped = 0;
    int firstSkipped = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number logged matches the one a text editor
        // shows.
        ++lineNo;
        std::string_view l = trim(line);
        if (l.empty() || l.front() == '#') continue;
        size_t eq = l.find('=');
        int value = 0;
        if (eq != std::string_view::npos) {
            std::string_view key = trim(l.substr(0, eq));
            if (isValidKey(key) && parseInt(trim(l.substr(eq + 1)), value)) {
                // When a key appears twice, the later line wins.
                values_.insert_or_assign(std::string(key), value);
                continue;
            }
        }
        if (skipped++ == 0) firstSkipped = lineNo;
    }
    // This waits until the loop is done because keepDamaged() writes the file from `values_`,
    // which must hold every readable line by then.
    if (skipped > 0) {
        keepDamaged("Preferences: skipped " + std::to_string(skipped) + " unreadable line(s) of " +
                    path_ + ", the first at line " + std::to_string(firstSkipped));
    }
}

void Preferences::keepDamaged(const std::string& problem) {
    // What could not be read is kept beside the store, as the save file does, and the store
    // is written again from what could.
    std::string why;
    if (std::optional<std::string> keep = KeptCopy::moveAside(path_, why)) {
        Debug::log(problem + "; kept the file as " + std::filesystem::path(*keep).filename().string());
        // Saving only after the move succeeded keeps this call from overwriting the sole copy of
        // the damaged file.
        save();
    } else {
        Debug::log(problem + "; could not keep a copy (" + why + ")");
    }
}

int Preferences::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool Preferences::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::setInt(const std::string& key, int value) {
    if (!isValidKey(key)) {
        Debug::log("Preferences: refused the key \"" + key + "\"");
        return;
    }
    values_.insert_or_assign(key, value);
    save();
}

void Preferences::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an absent key does not touch the file.
    if (it == values_.end()) return;
    values_.erase(it);
    save();
}

bool Preferences::save() const {
    std::ostringstream text;
    text << kHeader;
    // Only the header and the map's entries are written, in key order, so comments added to the
    // file by hand are lost at the next save.
    for (const auto& [key, value] : values_) text << key << '=' << value << '\n';

    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    // A folder that already exists is not an error here, and a bare file name has no parent to
    // create.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::string error;
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
    } else if (AtomicFile::write(path_, text.str(), &error)) {
        return true;
    }
    Debug::log("Preferences: " + error);
    return false;
}

}  // namespace engine
