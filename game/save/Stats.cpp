#include "game/save/Stats.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/KeptCopy.h"
#include "engine/platform/Nrbf.h"
#include "engine/platform/Paths.h"
#include "game/save/GD.h"

namespace fs = std::filesystem;

namespace {

// The record index counts from zero and must be below kRecordCount; the text counts from one, so
// index 2 reads "record 3 (NumGameForAd)".
std::string describe(int record, const engine::NrbfError& e) {
    return "record " + std::to_string(record + 1) + " (" + Stats::kFieldNames[record] + "): " +
           e.message();
}

// "3 bytes follow the ninth record, from byte 434 (00 ff 1a); they are ignored"
std::string trailingNote(std::span<const uint8_t> bytes, size_t from) {
    // The caller makes sure at least one byte is left, so the count is not zero. With 20 extra
    // bytes, the first 16 are shown, followed by " ...".
    const size_t count = bytes.size() - from;
    std::string shown;
    char hex[4];
    for (size_t i = from; i < bytes.size() && i < from + Stats::kTrailingBytesShown; ++i) {
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        if (!shown.empty()) shown += ' ';
        shown += hex;
    }
    if (count > Stats::kTrailingBytesShown) shown += " ...";
    return std::to_string(count) + (count == 1 ? " byte follows" : " bytes follow") +
           " the ninth record, from byte " + std::to_string(from) + " (" + shown + "); " +
           (count == 1 ? "it is" : "they are") + " ignored";
}

void traceSave() {
    // Leaving early spares building the field list and its strings when no trace is running.
    if (!engine::Trace::active()) return;
    engine::Trace::emit("save", {{"OpenLevels", GD::OpenLevels},
                                 {"Language", GD::Language},
                                 {"NumGameForAd", GD::NumGameForAd},
                                 {"Reviewed", GD::Reviewed},
                                 {"unnamed", GD::unnamed},
                                 {"Sounds", GD::Sounds},
                                 {"Music", GD::Music},
                                 {"MyChars", Stats::BoolListText(GD::MyChars)},
                                 {"IChangeChar", GD::IChangeChar}});
}

}  // namespace

std::string Stats::SaveProblem;
Stats::Problem Stats::SaveProblemParts;
bool Stats::SaveProblemTold = false;

namespace {

// The save as this game last read or wrote it, to tell when another game (on the same data
// folder) has written it since.
struct SeenSave {
    std::string path;
    std::string bytes;
};
SeenSave& lastSeen() {
    static SeenSave seen;
    return seen;
}

// What another game wrote into the save since this one last saw it is not undone by this
// game's write: the levels it opened stay open, and a rate button it used stays used. Those are
// the two values that only ever grow; every other value is the last writer's, as the player
// who just set it expects.
void keepOthersProgress(const std::string& path) {
    engine::FileRead file = engine::FileRead::regular(path, Stats::kMaxSaveBytes);
    if (!file.ok || (lastSeen().path == path && lastSeen().bytes == file.bytes)) return;
    const std::vector<uint8_t> bytes(file.bytes.begin(), file.bytes.end());
    engine::NrbfReader r(bytes);
    const std::optional<int32_t> openLevels = r.readInt32();
    const bool read = openLevels && r.readString() && r.readInt32();
    const std::optional<bool> reviewed = read ? r.readBoolean() : std::nullopt;
    if (!reviewed) return;  // no save of this game's: it is replaced as it is
    GD::OpenLevels = std::max(GD::OpenLevels, *openLevels);
    GD::Reviewed = GD::Reviewed || *reviewed;
}

}  // namespace

std::string Stats::SavePath() { return engine::Paths::join(engine::Paths::dataDir(), kSaveFile); }

namespace {

std::string saveFolder() { return engine::Paths::join(engine::Paths::dataDir(), Stats::kSaveFolder); }

// Records a folder that cannot be written: its parts, and the whole for the log and the terminal.
std::string folderProblem(const std::string& where, const std::string& why) {
    Stats::SaveProblemParts = {"cannot write", where, why};
    return "Progress cannot be saved: cannot write " + where + " (" + why + ")";
}

}  // namespace

std::optional<std::string> Stats::CheckSaveFolder() {
    const std::string folder = saveFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!ec && !fs::is_directory(folder, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (!ec) {
        const std::string probe = engine::Paths::join(folder, ".write-test");
        std::ofstream(probe, std::ios::binary | std::ios::trunc).flush();
        if (!fs::exists(probe, ec)) ec = std::make_error_code(std::errc::permission_denied);
        fs::remove(probe, ec);
    }
    if (!ec) return std::nullopt;
    SaveProblem = folderProblem(folder, ec.message());
    return SaveProblem;
}

void Stats::BrowserStorage(const std::optional<std::string>& refusedBecause) {
    static std::string setHere;  // the problem this set, while it stands
    if (!refusedBecause) {
        if (setHere.empty()) return;
        if (SaveProblem == setHere) {
            SaveProblem.clear();
            SaveProblemParts = {};
        }
        engine::Debug::log("Progress is stored again");
        setHere.clear();
        return;
    }
    const std::string problem = folderProblem(engine::Paths::dataDir(), *refusedBecause);
    if (problem != setHere) engine::Debug::log(problem);  // once while the same refusal stands
    SaveProblem = setHere = problem;
}

// The separator goes before each value except the first, so an empty list gives an empty text.
std::string Stats::BoolListText(const std::vector<bool>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) text += ", ";
        text += values[i] ? "true" : "false";
    }
    return text;
}

Stats::ReadResult Stats::ReadFile(const std::string& path) {
    ReadResult result;
    // Plain files only, read whole and closed before any record is looked at: a pipe or a
    // device under the save's name is not a save, and a file larger than any save is not read.
    engine::FileRead file = engine::FileRead::regular(path, kMaxSaveBytes);
    if (file.tooLong) {
        result.error = "the file is larger than any save (more than " + std::to_string(kMaxSaveBytes) + " bytes)";
        return result;
    }
    if (!file.ok) {
        result.error = "cannot read " + path + ": " + file.why;
        return result;
    }
    const std::vector<uint8_t> bytes(file.bytes.begin(), file.bytes.end());
    lastSeen() = {path, std::move(file.bytes)};

    engine::NrbfReader r(bytes);
    // Each field takes its value as soon as its record has been read.
    auto step = [&](auto value, auto& field) {
        if (!value) return false;
        field = *value;
        ++result.recordsRead;
        return true;
    };
    bool ok = step(r.readInt32(), GD::OpenLevels) && step(r.readString(), GD::Language) &&
              step(r.readInt32(), GD::NumGameForAd) && step(r.readBoolean(), GD::Reviewed) &&
              step(r.readBoolean(), GD::unnamed) && step(r.readBoolean(), GD::Sounds) &&
              step(r.readBoolean(), GD::Music) && step(r.readBooleanArray(), GD::MyChars) &&
              step(r.readInt32(), GD::IChangeChar);
    if (!ok) {
        result.error = describe(result.recordsRead, *r.error());
    } else if (!r.atEnd()) {
        result.note = trailingNote(bytes, r.offset());
    }
    return result;
}

void Stats::StatsRead() {
    const std::string path = SavePath();
    std::error_code ec;
    // Just a file known to be absent leads to new values. If the check itself fails, control goes
    // on to ReadFile, so the values in memory are not reset over a save that may exist.
    if (!fs::exists(path, ec) && !ec) {
        GD::SetNewFileValues();
        StatsWrite();
        return;
    }
    ReadResult r = ReadFile(path);
    if (r.error) {
        Recover(path, *r.error);
    } else if (r.note) {
        // Extra bytes are merely logged; the save is not rewritten here.
        engine::Debug::log("Save file read: " + *r.note);
    }
}

void Stats::Recover(const std::string& path, const std::string& problem) {
    // The damaged file is kept, never overwritten: whatever the reader could not make sense of
    // may still be worth a look.
    std::string why;
    // The move has to come before StatsWrite, which replaces whatever is at the save path.
    std::optional<std::string> keep = engine::KeptCopy::moveAside(path, why);
    if (!keep) {
        engine::Debug::log("Save file unreadable (" + problem + ") and could not be moved aside (" +
                           why + "); playing on with the values in memory");
        // Returning without a write leaves the unreadable file in place.
        return;
    }
    engine::Debug::log("Save file unreadable (" + problem + "); kept it as " +
                       fs::path(*keep).filename().string() + " and writing a fresh save");
    // The fresh save mixes sources: if record 3 failed, OpenLevels and Language come from the
    // damaged file and the other seven fields from memory.
    StatsWrite();
}

void Stats::StatsWrite() {
    std::error_code ec;
    const std::string folder = saveFolder();
    fs::create_directories(folder, ec);
    // Another game on the same folder waits while this one reads what is there and replaces it.
    engine::FolderLock lock(folder);
    keepOthersProgress(SavePath());

    engine::NrbfWriter w;
    w.writeInt32(GD::OpenLevels);
    w.writeString(GD::Language);
    w.writeInt32(GD::NumGameForAd);
    w.writeBoolean(GD::Reviewed);
    w.writeBoolean(GD::unnamed);
    w.writeBoolean(GD::Sounds);
    w.writeBoolean(GD::Music);
    w.writeBooleanArray(GD::MyChars);
    w.writeInt32(GD::IChangeChar);
    const auto& bytes = w.bytes();
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());

    std::string why;
    engine::AtomicFile::Failure failure;
    if (ec) {
        why = folderProblem(folder, ec.message());
    } else if (!engine::AtomicFile::write(SavePath(), text, &why, &failure)) {
        why = "Progress cannot be saved: " + why;
        SaveProblemParts = {failure.step, failure.path, failure.reason};
    }
    if (!why.empty()) {
        engine::Debug::log(kWriteFailedMessage);
        SaveProblem = why;
        return;
    }
    lastSeen() = {SavePath(), std::string(text)};
    SaveProblem.clear();
    SaveProblemParts = {};
    traceSave();
}
