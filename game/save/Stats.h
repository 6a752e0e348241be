#pragma once
// Reads the game data (GD) from the save file and writes it back.
//
// The save file is "/maps/countmap.gd" under the private data folder: nine records back to back,
// one per field of GD in field order, each a complete one-object MS-NRBF stream (a boxed Int32 or
// Boolean, a string, or an array of booleans), nothing after the ninth.
//
// Two guarantees go beyond simply reading and writing the records:
//  - A write never leaves a short or mixed file: the new file is written beside the old one,
//    flushed, and renamed over it. Any write failure logs "Ошибка записи данных" in the debug log
//    and the game goes on with the values in memory; SaveProblem then says why, for the player
//    (the old save is kept as it was).
//  - A file that cannot be read back (damaged, truncated, foreign, a record of the wrong kind)
//    does not stop the game: the fields read before the failing record keep their new values,
//    the file is kept beside the save as "countmap.gd.damaged" (or "-2", "-3", ... when earlier
//    ones are still there), one log line says what happened, and a fresh save is written from
//    the values in memory. Once all 99 names are taken the older copies stay untouched: the
//    damaged file is left where it is, and the log line says so.
//  - Two games on one data folder never take each other's progress back: a write first reads
//    the save (holding the folder locked until it is replaced), and when another game has
//    written it since this one last read or wrote it, the levels opened there stay open
//    (OpenLevels is the larger of the two) and a rate button used there stays used (Reviewed);
//    the other values are the writer's own. A game alone on its folder replaces the file with
//    its values, exactly.
//  - Bytes after nine readable records do not make the file damaged: reading takes nine records
//    and stops, as any reader of the format does. The nine values are used, one log line names
//    the extra bytes, and the file is left as it is.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/KeptCopy.h"

class Stats {
public:
    Stats() = delete;

    static constexpr const char* kSaveFolder = "/maps";
    static constexpr const char* kSaveFile = "/maps/countmap.gd";
    static constexpr const char* kWriteFailedMessage = "Ошибка записи данных";
    static constexpr const char* kDamagedSuffix = engine::KeptCopy::kSuffix;
    static constexpr int kMaxDamagedCopies = engine::KeptCopy::kMaxCopies;
    // A save holds nine short records; a file larger than this is not one.
    static constexpr size_t kMaxSaveBytes = 1 << 20;
    static constexpr int kRecordCount = 9;
    // The field names of GD in file order (the fifth value has none of its own).
    static constexpr const char* kFieldNames[kRecordCount] = {
        "OpenLevels", "Language", "NumGameForAd", "Reviewed", "unnamed",
        "Sounds",     "Music",    "MyChars",      "IChangeChar"};

    // Loads the game data from the save file; without a file, sets the values of a new file and
    // writes it. An unreadable file is recovered from as described above.
    static void StatsRead();
    // Writes the current game data to the save file, replacing it.
    static void StatsWrite();

    // The save file of the current data folder.
    static std::string SavePath();

    // Why progress cannot be saved, for the player: where the folder is and what stops the
    // write ("Progress cannot be saved: cannot write <folder> (<reason>)"); empty while saving
    // works. Set by a failed write and by CheckSaveFolder; a write that succeeds clears it.
    static std::string SaveProblem;
    // SaveProblem in parts, for a notice in the player's language: the step that failed
    // ("cannot write", "cannot create", "cannot replace"), on which folder or file, and the
    // system's reason as it words it ("Not a directory").
    struct Problem {
        std::string step;
        std::string path;
        std::string reason;
    };
    static Problem SaveProblemParts;
    // The player has been told of SaveProblem (once a run is enough).
    static bool SaveProblemTold;
    // Tries whether the save folder can be made and written (a file is made in it and removed),
    // without touching the save. Sets SaveProblem and returns it when it cannot.
    static std::optional<std::string> CheckSaveFolder();
    // In a web page, what the browser did with its copy of the data folder: `refusedBecause`
    // is why it would not keep it (its own words: "Disk quota exceeded", "This browser does
    // not keep the game's data"), and progress cannot be saved, as when the folder cannot be
    // written; nothing once a later copy was kept, which clears a problem set here (and no
    // other).
    static void BrowserStorage(const std::optional<std::string>& refusedBecause);

    // The most of the bytes after the ninth record that a note shows.
    static constexpr size_t kTrailingBytesShown = 16;

    // What a plain read of one file did: how many records were read into GD (in order) and,
    // when it stopped early, why ("record 3 (NumGameForAd): <record> at byte <n>: <problem>");
    // when all nine were read but bytes follow them, a note that names those bytes.
    struct ReadResult {
        int recordsRead = 0;
        std::optional<std::string> error;
        std::optional<std::string> note;
    };
    // Reads the file at `path` into GD, each field right after its record; no recovery, no write.
    static ReadResult ReadFile(const std::string& path);

    // The text of a boolean list as tools and the trace show it: "true, false, true".
    static std::string BoolListText(const std::vector<bool>& values);

private:
    static void Recover(const std::string& path, const std::string& problem);
};
