#include "game/editor/EditorSession.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/Paths.h"
#include "game/editor/LevelStore.h"
#include "game/lang/Localization.h"

bool EditorSession::Open = false;
bool EditorSession::JustOpened = false;
bool EditorSession::InTestPlay = false;
LevelDocument EditorSession::Doc;
std::string EditorSession::Name;
std::string EditorSession::Path;
std::optional<std::string> EditorSession::SavedText;
std::string EditorSession::Note, EditorSession::NoteEnglish;
EditorSession::Tool EditorSession::tool = EditorSession::Tool::Paint;
char32_t EditorSession::Code = U'D';
GridPos EditorSession::Cursor{1, 1};
float EditorSession::ViewX = 0.f, EditorSession::ViewY = 0.f, EditorSession::ViewDistance = 12.f;
bool EditorSession::ViewSet = false;
bool EditorSession::Winter = false;
std::string EditorSession::Proof;
std::string EditorSession::EditPath, EditorSession::EditShownAs;
uint64_t EditorSession::ProofRevision = 0;

namespace {

// A level opened afresh starts with its own history, view and proof.
void Start(LevelDocument doc, const std::string& path, const std::string& name) {
    EditorSession::Open = true;
    EditorSession::JustOpened = true;
    EditorSession::Doc = std::move(doc);
    EditorSession::Path = path;
    EditorSession::Name = name;
    EditorSession::Cursor = {1, 1};
    EditorSession::ViewSet = false;
    EditorSession::Proof.clear();
    EditorSession::Note.clear();
    EditorSession::NoteEnglish.clear();
}

// The note on a file that holds no level: what is wrong with it, where.
void NoteNotALevel(const LevelProblem& why, const std::string& path) {
    const std::string where = why.Text(std::filesystem::path(path).filename().string());
    EditorSession::Note = Localization::Get("EditorNotALevel", {where});
    EditorSession::NoteEnglish = Localization::English("EditorNotALevel", {where});
}

}  // namespace

bool EditorSession::Dirty() { return !SavedText || *SavedText != Doc.text(); }

bool EditorSession::Proven() { return !Proof.empty() && ProofRevision == Doc.revision(); }

std::string EditorSession::ProofPath() { return Path.empty() ? "" : LevelStore::ProofPathFor(Path); }

void EditorSession::OpenNew() {
    Start(LevelDocument(), "", "");
    SavedText.reset();
}

void EditorSession::OpenText(const std::string& bytes, const std::string& path, const std::string& name) {
    LevelProblem why;
    std::optional<LevelDocument> doc = LevelDocument::FromText(bytes, &why);
    Start(doc ? std::move(*doc) : LevelDocument(), path, name);
    // The file keeps its bytes until the player saves (the level as read counts as saved); a
    // level it did not hold is said so.
    SavedText = doc ? std::optional<std::string>(Doc.text()) : std::nullopt;
    if (!doc) NoteNotALevel(why, path);
    // A proof beside the file that was won on these very rows still proves them.
    if (doc && !path.empty()) {
        if (std::optional<std::string> proof = LevelStore::Read(ProofPath()); proof && LevelStore::ProofHolds(*proof, bytes)) {
            Proof = *proof;
            ProofRevision = Doc.revision();
        }
    }
}

std::string EditorSession::Shown(const std::string& path) {
    if (path.empty()) return path;
    if (!EditPath.empty()) {
        if (path == EditPath) return EditShownAs;
        if (path == LevelStore::ProofPathFor(EditPath)) return LevelStore::ProofPathFor(EditShownAs);
    }
    const std::string data = engine::Paths::dataDir() + "/";
    return path.rfind(data, 0) == 0 ? path.substr(data.size()) : path;
}

void EditorSession::OpenFile(const std::string& path, const std::string& shownAs) {
    EditPath = path;
    EditShownAs = shownAs.empty() ? path : shownAs;
    const std::string name = std::filesystem::path(path).stem().string();
    std::string why;
    std::optional<std::string> bytes = LevelStore::Read(path, &why);
    std::error_code ec;
    if (!bytes && !std::filesystem::exists(path, ec)) {
        // A new level, made there when it is saved.
        Start(LevelDocument(), path, name);
        SavedText.reset();
        return;
    }
    if (!bytes) {
        Start(LevelDocument(), path, name);
        SavedText.reset();
        NoteNotALevel(UnreadableLevelFile(why), path);
        return;
    }
    OpenText(*bytes, path, name);
}

void EditorSession::CloseLevel() {
    Open = false;
    Proof.clear();
    Note.clear();
    NoteEnglish.clear();
}

void EditorSession::Reset() {
    CloseLevel();
    JustOpened = false;
    InTestPlay = false;
    Doc = LevelDocument();
    Name.clear();
    Path.clear();
    SavedText.reset();
    tool = Tool::Paint;
    Code = U'D';
    Cursor = {1, 1};
    ViewSet = false;
    Winter = false;
    EditPath.clear();
    EditShownAs.clear();
}

void EditorSession::TakeProof(const std::string& recording) {
    Proof = recording;
    ProofRevision = Doc.revision();
    std::string file;
    // The level won is the one in its file: the proof goes beside it now; else with the next save.
    if (!Path.empty() && !Dirty()) {
        LevelStore::Outcome o = LevelStore::SaveProof(Path, Proof);
        if (o.ok) file = Shown(ProofPath());
        else engine::Debug::log("workshop: the proof was not kept: " + o.message);
    }
    engine::Trace::emit("editor", {{"what", "proved"}, {"file", file}});
}
