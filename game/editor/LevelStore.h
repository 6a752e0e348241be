#pragma once
// The player's own levels: `<data dir>/levels/NAME.txt` in the level file format, each with its
// proof `NAME.proof.txt` beside it once a test play has won it (the recording of that game,
// which `grubdelve --replay` plays).
//
// A name comes from the player and becomes part of a path, so only a plain file name is taken:
// not empty, at most kMaxNameBytes bytes of UTF-8, no control character, no '/' or '\', no
// "..", not starting with '.', no white space at either end, and not ending in ".proof" (that
// would be another level's proof). Anything else is refused with a message; no name is ever
// cleaned up behind the player's back.
//
// Every file is written atomically (engine::AtomicFile): a failure leaves the old file whole and
// says what failed, so nothing that is open in the workshop is lost.
//
// A proof counts only for the level it was won on: its recording names the level's text (the
// line "level grid HEX ..."), and a level file whose rows differ from those is not proven, even
// with a proof beside it (a file edited by hand, a proof copied over).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/Grid.h"

class LevelStore {
public:
    LevelStore() = delete;

    static constexpr const char* kFolder = "levels";
    static constexpr const char* kSuffix = ".txt";
    static constexpr const char* kProofSuffix = ".proof.txt";
    static constexpr size_t kMaxNameBytes = 64;
    // The word of a recording's level line that says the level's text follows in hex.
    static constexpr const char* kProofLevelWord = "grid";

    // What went wrong, in English (for the log and the trace) and in the player's language.
    struct Outcome {
        bool ok = true;
        std::string message;
        std::string shown;
        static Outcome Failed(std::string message, std::string shown) { return {false, std::move(message), std::move(shown)}; }
    };

    // Why `name` cannot be a level's name, or nothing when it can.
    static std::optional<Outcome> NameProblem(std::string_view name);

    static std::string Folder();
    static std::string PathOf(const std::string& name);
    // The proof beside a level file: its path without ".txt", then ".proof.txt".
    static std::string ProofPathFor(const std::string& levelPath);
    static bool Exists(const std::string& name);

    // Writes the level's text to `path` (its folder made when missing), then its proof beside
    // it, or, without a proof, removes a proof of an earlier version of the file.
    static Outcome Save(const std::string& path, const std::string& text, const std::string& proof);
    // Writes only the proof of the file at `path` (a test play won on the file as saved).
    static Outcome SaveProof(const std::string& path, const std::string& proof);
    // The bytes of a level file (at most one byte more than a level may have), or nothing with
    // the reason in `why`.
    static std::optional<std::string> Read(const std::string& path, std::string* why = nullptr);

    // A level of the folder and what the workshop shows of it.
    struct Entry {
        std::string name;
        int width = 0;
        int height = 0;
        int gold = 0;
        bool proven = false;
        GridRows rows;  // as the level scene reads them (empty when the file is no level)
    };
    // The levels of the folder, by name; files whose names break the rules are left out.
    static std::vector<Entry> List();
    // The entry of one file at `path` under `name`.
    static Entry Describe(const std::string& name, const std::string& path);

    // Copies, renames or removes a level with its proof. The new name must be free.
    static Outcome Duplicate(const std::string& from, const std::string& to);
    static Outcome Rename(const std::string& from, const std::string& to);
    static Outcome Remove(const std::string& name);

    // The level text a proof was won on (its "level grid HEX" line), or nothing.
    static std::optional<std::string> ProofLevelText(std::string_view proof);
    // The proof was won on a level with these very rows.
    static bool ProofHolds(std::string_view proof, std::string_view levelText);
};
