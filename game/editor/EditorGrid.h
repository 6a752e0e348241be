#pragma once
// The level workshop's view of the level being edited: one object per cell, made from the
// templates "EditorCell/<code>" (a cell's look as the level shows it, with a sign of what it
// hides), "EditorCell/Unknown" for a character that names no cell, and the backdrop tile
// "BackTile" behind an open cell below row 0; the marks over them ("EditorMark/Cursor", the
// keyboard's cell; "EditorMark/Problem", a red frame at each problem's cell; "EditorMark/Preview",
// the rectangle being dragged out); and the camera, placed from the session's view.
//
// The camera looks along +z at the level's plane from ViewDistance in front of it; a screen
// point is turned into a cell where its line of sight meets the cells' front faces (z = -0.5).
//
// The background pieces of the level scene (Background/Right, Background/Down) are fitted to
// the level's size here as it grows and shrinks.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/editor/LevelDocument.h"

class EditorGrid : public engine::Behaviour {
public:
    static constexpr float kNearest = 3.f;     // the camera's distance, zoomed in fully
    static constexpr float kFarthest = 130.f;  // zoomed out fully: a 99 x 99 level with room around it
    static constexpr float kFaceDepth = -0.5f;

    // The templates.
    static constexpr const char* kCellTemplate = "EditorCell/";  // then the code letter
    static constexpr const char* kUnknownTemplate = "EditorCell/Unknown";
    static constexpr const char* kBackdropTemplate = "BackTile";
    static constexpr const char* kCursorTemplate = "EditorMark/Cursor";
    static constexpr const char* kProblemTemplate = "EditorMark/Problem";
    static constexpr const char* kPreviewTemplate = "EditorMark/Preview";
    static constexpr float kBackdropDepth = 0.52f;

    // Makes the view of every cell anew.
    void Show(const LevelDocument& doc);
    // Takes every cell away (nothing is open).
    void Clear();
    // Brings the cells that changed up to date (the whole view when the size changed).
    void Update(const LevelDocument& doc, const std::vector<LevelDocument::Change>& changes);
    // The marks: the cursor (none: hidden), the problem cells, the rectangle being dragged out.
    void SetMarks(std::optional<GridPos> cursor, const std::vector<GridPos>& problems,
                  std::optional<std::pair<GridPos, GridPos>> preview);

    // Places the camera from the session's view.
    void PlaceCamera();
    // The cell under a screen point (it may lie outside the level).
    std::optional<GridPos> CellAt(const engine::Vec2& screen) const;
    // The world point on the cells' faces under a screen point.
    std::optional<engine::Vec2> WorldAt(const engine::Vec2& screen) const;
    // The screen point of a cell's middle.
    engine::Vec2 ScreenOf(GridPos cell) const;
    // The view that shows the whole level inside `area` (screen pixels).
    void Fit(const LevelDocument& doc, const engine::Rect& area);
    // Zooms by `factor` (above 1: closer) keeping the world point under `screen` where it is.
    void Zoom(float factor, const engine::Vec2& screen);
    // Moves the view so that `cell` is inside `area` (screen pixels) with a cell to spare.
    void Follow(GridPos cell, const engine::Rect& area);

    int cellObjects() const { return static_cast<int>(cells_.size()); }

private:
    void MakeCell(const LevelDocument& doc, int col, int row);
    void FitBackground(int width, int height);
    // The half height of the view at the cells' faces, in world units.
    float HalfHeight() const;

    std::vector<engine::Ref<engine::GameObject>> cells_;
    int width_ = 0;
    int height_ = 0;
    engine::Ref<engine::GameObject> cursor_;
    engine::Ref<engine::GameObject> preview_;
    std::vector<engine::Ref<engine::GameObject>> problems_;
};
