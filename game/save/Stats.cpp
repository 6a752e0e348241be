#include "game/save/Stats.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/KeptCopy.h"
#include "engine/platform/Nrbf.h"
#include "engine/platform/Paths.h"
#include "game/save/GD.h"

namespace fs = std::filesystem;

namespace {

std::string describe(int record, const engine::NrbfError& e) {
    return "record " + std::to_string(record + 1) + " (" + Stats::kFieldNames[record] + "): " +
           e.message();
}

// "3 bytes follow the ninth record, from byte 434 (00 ff 1a); they are ignored"
std::string trailingNote(std::span<const uint8_t> bytes, size_t from) {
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
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) {
        result.error = "cannot read " + path + ": " + ec.message();
        return result;
    }
    if (size > kMaxSaveBytes) {
        result.error = "the file is " + std::to_string(size) + " bytes, larger than any save";
        return result;
    }
    std::vector<uint8_t> bytes(size);
    {
        std::ifstream in(path, std::ios::binary);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
        if (!in) {
            result.error = "cannot read " + path;
            return result;
        }
    }  // the file is closed here, before any record is looked at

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
    if (!fs::exists(path, ec) && !ec) {
        GD::SetNewFileValues();
        StatsWrite();
        return;
    }
    ReadResult r = ReadFile(path);
    if (r.error) {
        Recover(path, *r.error);
    } else if (r.note) {
        engine::Debug::log("Save file read: " + *r.note);
    }
}

void Stats::Recover(const std::string& path, const std::string& problem) {
    // The damaged file is kept, never overwritten: whatever the reader could not make sense of
    // may still be worth a look.
    std::string why;
    std::optional<std::string> keep = engine::KeptCopy::moveAside(path, why);
    if (!keep) {
        engine::Debug::log("Save file unreadable (" + problem + ") and could not be moved aside (" +
                           why + "); playing on with the values in memory");
        return;
    }
    engine::Debug::log("Save file unreadable (" + problem + "); kept it as " +
                       fs::path(*keep).filename().string() + " and writing a fresh save");
    StatsWrite();
}

void Stats::StatsWrite() {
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

    std::error_code ec;
    const std::string folder = saveFolder();
    fs::create_directories(folder, ec);
    std::string why;
    engine::AtomicFile::Failure failure;
    if (ec) {
        why = folderProblem(folder, ec.message());
    } else if (!engine::AtomicFile::write(
                   SavePath(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                   &why, &failure)) {
        why = "Progress cannot be saved: " + why;
        SaveProblemParts = {failure.step, failure.path, failure.reason};
    }
    if (!why.empty()) {
        engine::Debug::log(kWriteFailedMessage);
        SaveProblem = why;
        return;
    }
    SaveProblem.clear();
    SaveProblemParts = {};
    traceSave();
}
