/*
 * Turns level names into paths under the data directory and reads, lists and changes the files
 * there, keeping each level and its proof together. Steps that can fail report an Outcome carrying
 * an English text and one for the player, built by Refused or FileFailed. Save, Duplicate, Rename
 * and Remove deal with the level file first and its proof second, so a failure on the level stops
 * them before the proof is touched. The class holds no state: List and Describe read the disk
 * again at each call, and ProofHolds decides whether a proof still belongs to the text beside it.
 */
#include "game/editor/LevelStore.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "engine/core/Hex.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "game/lang/FileWords.h"
#include "game/lang/Localization.h"
#include "game/level/LevelFile.h"

namespace fs = std::filesystem;

namespace {

// Before a language is applied (Applied() below zero) the player's text is simply the English one,
// so a refusal has words to show even then.
LevelStore::Outcome Refused(const char* key, std::vector<std::string> args = {}) {
    const std::string english = Localization::English(key, args);
    std::string shown = english;
    if (Localization::Applied() >= 0) shown = Localization::Fill(Localization::Get(key), args);
    return LevelStore::Outcome::Failed(english, shown);
}

// A step on a file that failed, with the system's reason.
LevelStore::Outcome FileFailed(const std::string& step, const std::string& path, const std::string& reason) {
    // The English message keeps the step, path and system reason as they are; only the shown one
    // has its step and reason put into the player's language.
    const std::string english = Localization::English("LevelFileFailed", {step + " " + path, reason});
    std::string shown = english;
    if (Localization::Applied() >= 0) {
        shown = Localization::Get("LevelFileFailed", {ShownFileStep(step, path), Localization::FromEnglish(reason)});
    }
    return LevelStore::Outcome::Failed(english, shown);
}

LevelStore::Outcome Write(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    // create_directories reports no error for a folder that already exists, so ec, not the return
    // value, tells a failure. A bare file name has no parent and skips this.
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) return FileFailed("cannot create", folder.string(), ec.message());
    engine::AtomicFile::Failure failure;
    if (!engine::AtomicFile::write(path, bytes, nullptr, &failure)) return FileFailed(failure.step, failure.path, failure.reason);
    return {};
}

// Removes a file that may not be there.
LevelStore::Outcome RemoveFile(const std::string& path) {
    std::error_code ec;
    // remove sets no error when the file is missing, so that counts as success; Save relies on
    // this when a level never had a proof.
    fs::remove(path, ec);
    if (ec) return FileFailed("cannot remove", path, ec.message());
    return {};
}

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Works on decoded characters, not bytes: "À" is C3 80 in UTF-8, and its second byte would wrongly
// pass for a control character. The range 7F to 9F is DEL and the C1 controls; 2028 and 2029 are
// the line and paragraph separators.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

}  // namespace

// The order of the tests matters: the empty name goes first because front() and back() below need
// a character, and decoding comes before the tests that look at characters. The limit counts
// bytes, so 64 ASCII letters fit but only 32 two-byte ones.
std::optional<LevelStore::Outcome> LevelStore::NameProblem(std::string_view name) {
    if (name.empty()) return Refused("LevelNameEmpty");
    if (name.size() > kMaxNameBytes) return Refused("LevelNameTooLong", {std::to_string(kMaxNameBytes)});
    const std::optional<std::u32string> decoded = FromUtf8(name);
    if (!decoded) return Refused("LevelNameNotUtf8");
    const std::u32string& chars = *decoded;
    if (std::any_of(chars.begin(), chars.end(), IsControl)) return Refused("LevelNameControl");
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) return Refused("LevelNameSlash");
    if (name.find("..") != std::string_view::npos) return Refused("LevelNameDots");
    if (name.front() == '.') return Refused("LevelNameLeadingDot");
    if (IsWhiteSpace(chars.front()) || IsWhiteSpace(chars.back())) return Refused("LevelNameSpaces");
    std::string lower(name);
    // Lower case makes "Cave.PROOF" refused too, since on a file system that ignores case its file
    // would be the proof of "Cave". The unsigned char parameter keeps UTF-8 bytes above 7F from
    // reaching tolower as negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (EndsWith(lower, ".proof")) return Refused("LevelNameProof");
    return std::nullopt;
}

std::string LevelStore::Folder() { return engine::Paths::join(engine::Paths::dataDir(), kFolder); }

std::string LevelStore::PathOf(const std::string& name) { return engine::Paths::join(Folder(), name + kSuffix); }

std::string LevelStore::ProofPathFor(const std::string& levelPath) {
    std::string base = levelPath;
    // "levels/Cave.txt" becomes "levels/Cave.proof.txt"; a path without the suffix gets the proof
    // suffix added to the whole of it.
    if (EndsWith(base, kSuffix)) base.resize(base.size() - std::string_view(kSuffix).size());
    return base + kProofSuffix;
}

bool LevelStore::Exists(const std::string& name) {
    std::error_code ec;
    return fs::exists(PathOf(name), ec);
}

LevelStore::Outcome LevelStore::Save(const std::string& path, const std::string& text, const std::string& proof) {
    // The level goes first. If only the proof step then fails, the old proof lies beside the new
    // text, and ProofHolds turns it down when the rows differ.
    if (Outcome o = Write(path, text); !o.ok) return o;
    return proof.empty() ? RemoveFile(ProofPathFor(path)) : Write(ProofPathFor(path), proof);
}

LevelStore::Outcome LevelStore::SaveProof(const std::string& path, const std::string& proof) {
    return Write(ProofPathFor(path), proof);
}

std::optional<std::string> LevelStore::Read(const std::string& path, std::string* why) {
    // The one byte beyond the limit lets a file that is too long be told from one that just fits.
    return engine::AssetFiles::source().read(path, kMaxLevelBytes + 1, why);
}

LevelStore::Entry LevelStore::Describe(const std::string& name, const std::string& path) {
    Entry e;
    e.name = name;
    const std::optional<std::string> bytes = Read(path);
    // Both early returns leave rows empty and the sizes zero, which is how the workshop list
    // recognises a file that is no level.
    if (!bytes) return e;
    LevelText text = ParseLevelText(*bytes, IsCellCode);
    if (!text.problems.empty()) return e;
    e.rows = text.rows;
    // A closing line feed leaves one more row at the end of rows; it stays in e.rows but does not
    // count towards the height. The width is that of the longest row, as rows may differ in
    // length.
    const size_t rows = e.rows.size() - (text.closingLineFeed ? 1 : 0);
    e.height = static_cast<int>(rows);
    for (size_t r = 0; r < rows; ++r) {
        e.width = std::max(e.width, static_cast<int>(e.rows[r].size()));
        e.gold += static_cast<int>(std::count(e.rows[r].begin(), e.rows[r].end(), U'G'));
    }
    const std::optional<std::string> proof = engine::AssetFiles::source().read(ProofPathFor(path));
    e.proven = proof && ProofHolds(*proof, *bytes);
    return e;
}

std::vector<LevelStore::Entry> LevelStore::List() {
    std::vector<std::string> names;
    std::error_code ec;
    // With ec given, a folder that does not exist yet yields no files instead of throwing, so the
    // list is just empty.
    for (const auto& f : fs::directory_iterator(Folder(), ec)) {
        const std::string file = f.path().filename().string();
        // A proof also ends in ".txt", so it has to be ruled out by its longer suffix.
        if (!EndsWith(file, kSuffix) || EndsWith(file, kProofSuffix) || !f.is_regular_file(ec)) continue;
        const std::string name = file.substr(0, file.size() - std::string_view(kSuffix).size());
        if (!NameProblem(name)) names.push_back(name);
    }
    // Directory order is unspecified, hence the sort. It compares bytes: "10" comes before "2",
    // and "Zoo" before "ant".
    std::sort(names.begin(), names.end());
    std::vector<Entry> out;
    for (const std::string& n : names) out.push_back(Describe(n, PathOf(n)));
    return out;
}

LevelStore::Outcome LevelStore::Duplicate(const std::string& from, const std::string& to) {
    if (auto refused = NameProblem(to)) return *refused;
    if (Exists(to)) return Refused("LevelNameTaken", {to});
    std::string why;
    const std::optional<std::string> text = Read(PathOf(from), &why);
    if (!text) return FileFailed("cannot read", PathOf(from), why);
    const std::optional<std::string> proof = engine::AssetFiles::source().read(ProofPathFor(PathOf(from)));
    // The proof is copied along because it names the level by its rows, not by its file name.
    // Without one, the empty proof makes Save clear away a stray proof under the new name.
    return Save(PathOf(to), *text, proof ? *proof : "");
}

LevelStore::Outcome LevelStore::Rename(const std::string& from, const std::string& to) {
    if (auto refused = NameProblem(to)) return *refused;
    if (Exists(to)) return Refused("LevelNameTaken", {to});
    std::error_code ec;
    fs::rename(PathOf(from), PathOf(to), ec);
    if (ec) return FileFailed("cannot rename", PathOf(from), ec.message());
    // The proof follows only once the level itself has moved. An existing proof at the new path is
    // replaced by the rename, or removed below when this level has none.
    const std::string proofFrom = ProofPathFor(PathOf(from)), proofTo = ProofPathFor(PathOf(to));
    if (fs::exists(proofFrom, ec)) {
        fs::rename(proofFrom, proofTo, ec);
        if (ec) return FileFailed("cannot rename", proofFrom, ec.message());
    } else {
        RemoveFile(proofTo);  // a stray proof under the new name is no proof of this level
    }
    return {};
}

LevelStore::Outcome LevelStore::Remove(const std::string& name) {
    if (Outcome o = RemoveFile(PathOf(name)); !o.ok) return o;
    return RemoveFile(ProofPathFor(PathOf(name)));
}

// Only the first "level" line before the first "frame" line counts. From "level grid 4142" the
// third word decodes to "AB"; a level line with another second word carries no text, so the answer
// is nothing.
std::optional<std::string> LevelStore::ProofLevelText(std::string_view proof) {
    std::istringstream lines{std::string(proof)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string first, second, hex;
        words >> first >> second >> hex;
        if (first == "level") {
            if (second != kProofLevelWord) return std::nullopt;
            return engine::fromHex(hex);
        }
        if (first == "frame") break;  // the start items are over
    }
    return std::nullopt;
}

bool LevelStore::ProofHolds(std::string_view proof, std::string_view levelText) {
    const std::optional<std::string> won = ProofLevelText(proof);
    if (!won) return false;
    // Accepts every character as a cell, so the comparison depends on the rows alone and not on
    // which codes are valid.
    const auto all = [](char32_t) { return true; };
    return ParseLevelText(*won, all).rows == ParseLevelText(levelText, all).rows;
}
