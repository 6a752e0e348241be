#pragma once
// What the level workshop has open, kept across scene loads (class-level): the level being
// edited with its whole history, its name and file, how it was last saved, the view, the tool
// and cell code in hand, the season it is shown in, and its proof. A test play leaves the
// workshop's scene for the level scene and comes back to all of it as it was.
//
// The level is proven while Proof holds the recording of a test play that won it and the level
// has not changed since (ProofRevision is the document's revision then): any edit, undo or
// redo clears the mark. The proof is written beside the level file when the level is saved,
// and at once when the won level is the saved one.

#include <cstdint>
#include <optional>
#include <string>

#include "game/editor/LevelDocument.h"
#include "game/level/Grid.h"

class EditorSession {
public:
    EditorSession() = delete;

    enum class Tool { Paint, Rect, Fill };

    // A level is open in the editor; otherwise the workshop shows its list of levels.
    static bool Open;
    // A level was opened that the editor has not shown yet.
    static bool JustOpened;
    // A test play has left the editor, which says so when it is back.
    static bool InTestPlay;
    static LevelDocument Doc;
    // The level's name ("" for a level never saved) and the file it saves to ("" until it has
    // a name; a shipped level is saved as a copy, under a name of the player's).
    static std::string Name;
    static std::string Path;
    // The text of the file as last read or saved; none for a level that has no file yet.
    static std::optional<std::string> SavedText;
    // What the file held that the editor could not keep (it was not a level), for the player,
    // and in English for the trace.
    static std::string Note, NoteEnglish;

    static Tool tool;
    static char32_t Code;  // the cell code painted (LevelDocument::kBlank: open cells)
    static GridPos Cursor;
    // The view: the world point at the middle of the grid area and the camera's distance.
    static float ViewX, ViewY, ViewDistance;
    static bool ViewSet;  // false: fit the level into the view when it is shown
    static bool Winter;

    static std::string Proof;
    static uint64_t ProofRevision;
    // The file --edit named, and how the trace names it.
    static std::string EditPath, EditShownAs;

    // The level has changes that are not in its file.
    static bool Dirty();
    static bool Proven();
    // Where the level's proof goes (beside its file), or "" without a file.
    static std::string ProofPath();

    // Opens a new level of the usual size, nameless.
    static void OpenNew();
    // Opens a level from a file's bytes: a file that holds no level opens a new one with a note
    // that says why; nothing is written until the player saves. `path` and `name` are where it
    // saves to ("" for a shipped level, which is saved as a copy).
    static void OpenText(const std::string& bytes, const std::string& path, const std::string& name);
    // Opens the file at `path` ("grubdelve --edit FILE"): a missing file opens a new level that
    // is created there on save. `shownAs` is how the trace names it (a replay edits a copy of
    // the file the recorded run edited, and names it as that run did); empty: as `path`.
    static void OpenFile(const std::string& path, const std::string& shownAs = "");
    // A file as the trace names it: the --edit file as it was given, a file of the data folder
    // by its path inside the folder ("levels/cave.txt"), any other as it stands. So the trace of
    // a replay, which runs in a data folder of its own, is the trace of the run it replays.
    static std::string Shown(const std::string& path);
    // Back to the list: nothing is open.
    static void CloseLevel();
    // As a run starts: nothing open, the usual tool, code and season.
    static void Reset();

    // A test play won the level as it stands now (the recording of that game).
    static void TakeProof(const std::string& recording);
};
