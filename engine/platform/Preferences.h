#pragma once
// A key-value store of integers that outlives the process (what a phone keeps as "player
// preferences"). It lives in a small text file in the private data folder, one `key=value`
// line each, and every change rewrites the file at once the safe way (AtomicFile), so a crash
// never leaves it half written.
//
// A damaged file loses only what cannot be read: lines that are not `key=value` with a whole
// number are skipped, with one log line for the file; the file is kept beside the store as
// "preferences.txt.damaged" (see KeptCopy) and a clean one is written from what was read.

#include <map>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    static constexpr const char* kFileName = "preferences.txt";
    // A larger file is not a preference store; it is ignored as a whole.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    explicit Preferences(std::string path);

    // The application's store: the file kFileName in the data folder. openShared() (re)reads it
    // from the current data folder; the app calls it at start, after the folders are known.
    // Before that, the first use opens it.
    static Preferences& shared();
    static void openShared();

    // Reads the file, replacing what is in memory. A missing file is an empty store.
    void load();

    int getInt(std::string_view key, int defaultValue = 0) const;
    bool hasKey(std::string_view key) const;
    // Stores the value and writes the file. A key is printable ASCII without '=', not starting
    // with '#' and without spaces at its ends; another key is refused with a log line.
    // A failed write is logged; the value stays in memory.
    void setInt(const std::string& key, int value);
    void deleteKey(std::string_view key);

    // Writes the file (creating the folder if needed); false, with a log line, on failure.
    bool save() const;

    const std::string& path() const { return path_; }

    static bool isValidKey(std::string_view key);

private:
    void keepDamaged(const std::string& problem);

    std::string path_;
    std::map<std::string, int, std::less<>> values_;
};

}  // namespace engine
