#pragma once
// The level workshop's editor: the behaviour on the workshop scene's root object "Editor". It
// works on the level the session holds (EditorSession) and shows it through the grid view
// (EditorGrid): tools, palette, undo and redo, growing and shrinking, the check as the level
// changes, test play, saving and closing.
//
// Input, besides the buttons (each of which calls one of the actions below):
//   the grid       left button paints with the tool in hand, right button erases with it;
//                  the wheel zooms about the pointer
//   keys           arrows move the cell cursor (the view follows), Space works the tool there
//                  (Paint: that cell; Rect: the first Space sets a corner, the second fills;
//                  Fill: from there), Delete erases there; Plus and Minus zoom about the
//                  cursor, W A S D move the view; Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo;
//                  F5 plays and Escape closes (the buttons' keys)
//   script lines   "cell COL ROW" and "drag COL ROW COL2 ROW2" (ScriptCell, ScriptDrag)
//
// The check runs on every change: its problems are framed in red at their cells, listed with
// their messages in the player's language (the check panel, "CheckPanel", which also holds an
// empty row "Actions" for what a check may offer later), and named in the trace. Saving is
// allowed with problems; playing is not.
//
// Trace: "edit" (col, row, kind) for every cell changed; "editor" with what = loaded, saved,
// play, back, undo, redo, proved, problem, and file or text where they apply.
//
// The widgets it drives are children of its object, by name: Tools/Paint, Tools/Rect,
// Tools/Fill, Palette/<code> and Palette/Blank, Undo, Redo, Size/..., Season, Check, Play,
// Save, Close, Status/Text, CheckPanel, Note, GridArea, Bar, Ask (AskDialog), Name (NameEntry),
// Levels (the workshop's list, WorkshopList).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/editor/EditorSession.h"
#include "game/editor/LevelDocument.h"

class EditorGrid;
class NameEntry;
class AskDialog;
class WorkshopList;

class LevelEditor : public engine::Behaviour {
public:
    static engine::Ref<LevelEditor> _LevelEditor;

    // Key repeat for the cell cursor: the first step at once, then after a pause, steadily.
    static constexpr double kRepeatDelay = 0.35;
    static constexpr double kRepeatEvery = 0.07;
    static constexpr float kZoomStep = 1.25f;
    static constexpr float kPanStep = 3.f;       // cells a W A S D press moves the view
    static constexpr double kNoteSeconds = 5.0;  // a message at the foot of the screen
    static constexpr size_t kListedProblems = 11;
    static constexpr float kCheckPanelGap = 8.f;  // between the check panel and what it sits beside

    // The grid view (set in the scene).
    engine::Ref<EditorGrid> grid;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // --- actions ---
    void SetTool(EditorSession::Tool tool);
    void SetCode(char32_t code);
    void Undo();
    void Redo();
    void AddColumn();
    void RemoveColumn();
    void AddRow();
    void RemoveRow();
    void ToggleSeason();
    void FitView();
    void ZoomBy(float factor);
    void Check();
    void Play();
    void Save();
    void Close();
    // Shows the level the session has just opened (from the list, the command line).
    void ShowOpened();
    // Tells the i-th problem listed and jumps the cursor to its cell (a problem of the whole
    // level, which has no cell, leaves the cursor and the view where they are).
    void ShowProblem(size_t i);
    // Whether the check panel stands at the left of the grid (beside the palette) rather than
    // at the right edge of the screen.
    bool CheckPanelLeft() const { return panelLeft_; }

    // --- the grid, from the pointer (screen pixels) or as cells ---
    void PointerPress(const engine::Vec2& screen, bool erase);
    void PointerDrag(const engine::Vec2& screen);
    void PointerRelease(const engine::Vec2& screen);
    void CellPress(GridPos cell, bool erase);
    void CellDrag(GridPos cell);
    void CellRelease(GridPos cell);

    // The script's "cell" and "drag" lines: false when no level is open in the workshop.
    static bool ScriptCell(int col, int row);
    static bool ScriptDrag(int col, int row, int col2, int row2);

    // A message at the foot of the screen for a few seconds, in the player's language.
    void Tell(const std::string& text);
    // The name the level is known by ("untitled" while it has none).
    static std::string ShownName();

private:
    void Apply(const std::vector<LevelDocument::Change>& changes);
    void Checked();
    void Marks();
    void Keys();
    void Wheel();
    void MoveCursor(int dx, int dy);
    // Moves the view so that `cell` is in sight, and keeps the check panel off it: the panel
    // goes to the other side of the grid, and where it hides the cell there too (a narrow
    // screen), the view moves the cell beside it.
    void KeepInSight(GridPos cell);
    void PlaceCheckPanel(bool left);
    void Refresh();
    void RefreshCheckPanel();
    void ShowEditor(bool on);
    bool DialogOpen() const;
    bool SaveAs(const std::string& name, std::string* refused);
    void Write();
    void CloseNow();
    engine::Rect GridArea() const;
    engine::GameObject* Widget(const std::string& path) const;
    NameEntry* Names() const;
    AskDialog* Asker() const;
    WorkshopList* List() const;

    // The press in progress on the grid.
    bool pressing_ = false;
    bool erasing_ = false;
    GridPos last_{0, 0};
    GridPos anchor_{0, 0};
    std::optional<GridPos> keyAnchor_;  // the first corner the keyboard set for a rectangle
    bool spaceStroke_ = false;
    // The problems of the last check, as "LINE:COLUMN: message", to tell new ones.
    std::vector<std::string> told_;
    uint64_t checkedRevision_ = UINT64_MAX;
    bool showCheck_ = false;
    bool panelLeft_ = false;
    double noteUntil_ = -1.0;
    // Key repeat of the arrows.
    double heldSince_ = 0.0;
    double nextRepeat_ = 0.0;
};
