/*
 * Reads the command's words, picks a save file and prints its fields as text. Stats::ReadFile does
 * the reading and reports how many records it got, and fieldText() then supplies the value for
 * each of them. Values go to `out` and complaints to `err`, so the listing can be piped on its
 * own.
 */
#include "app/SaveShow.h"

#include <filesystem>
#include <optional>

#include "engine/platform/Paths.h"
#include "game/save/GD.h"
#include "game/save/Stats.h"

namespace app {
namespace {

constexpr const char* kUsage =
    "usage: grubdelve save show [FILE] [--data-dir DIR]\n"
    "       grubdelve [--data-dir DIR] save [show] [FILE]";

const char* text(bool b) { return b ? "true" : "false"; }

// The value of field `i` (in file order) as it is printed.
std::string fieldText(int i) {
    switch (i) {
        case 0: return std::to_string(GD::OpenLevels);
        case 1: return GD::Language;
        case 2: return std::to_string(GD::NumGameForAd);
        case 3: return text(GD::Reviewed);
        case 4: return text(GD::unnamed);
        case 5: return text(GD::Sounds);
        case 6: return text(GD::Music);
        case 7: return Stats::BoolListText(GD::MyChars);
        default: return std::to_string(GD::IChangeChar);
    }
}

}  // namespace

int saveShowMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> file;
    std::optional<std::string> dataDir;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data-dir") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err << "grubdelve: --data-dir needs a folder\n" << kUsage << "\n";
                return 2;
            }
            dataDir = args[++i];
        } else if (args[i].starts_with("--") || file) {
            err << "grubdelve: unexpected " << args[i] << "\n" << kUsage << "\n";
            return 2;
        } else {
            file = args[i];
        }
    }
    // A named file wins, and --data-dir then has no effect.
    const std::string path =
        file ? *file
             : engine::Paths::join(dataDir ? *dataDir : engine::Paths::dataDir(), Stats::kSaveFile);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        err << "grubdelve: no save file at " << path << "\n";
        return 1;
    }
    Stats::ReadResult r = Stats::ReadFile(path);
    // Runs before the error check so that a damaged file still shows what was read: with 4 records
    // read, fields 0 to 3 are printed, then the error follows.
    for (int i = 0; i < r.recordsRead; ++i) out << Stats::kFieldNames[i] << ": " << fieldText(i) << "\n";
    if (r.error) {
        err << "grubdelve: " << path << ": " << *r.error << "\n";
        return 1;
    }
    if (r.note) out << "note: " << *r.note << "\n";
    return 0;
}

}  // namespace app
