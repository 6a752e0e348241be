/*
 * Keeps one scene object per cell of the level, lays the marks over them and turns screen points
 * into cells and back. The objects lie row by row in one vector, so a changed cell is replaced
 * alone while a change of size makes the whole view anew. The view itself is held in
 * EditorSession: Fit, Zoom and Follow only write its numbers, and the camera moves when
 * PlaceCamera is called after them. The conversions read those same numbers and not the camera's
 * position, so they agree with the picture once PlaceCamera has run.
 */
#include "game/editor/EditorGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/editor/EditorSession.h"
#include "game/level/LevelFile.h"
#include "game/scenery/FonControl.h"

namespace {

// Rows count downwards and world y upwards, so the row is negated: column 3, row 2 has its middle
// at (3, -2).
engine::Vec3 CellPosition(int col, int row, float z = 0.f) {
    return {static_cast<float>(col), -static_cast<float>(row), z};
}

// A mark: made once, then moved and switched on and off.
engine::GameObject* Mark(engine::Ref<engine::GameObject>& slot, const char* name, engine::GameObject* parent) {
    if (!slot) slot = engine::instantiate(name, engine::Vec3(0.f), engine::Quat(1, 0, 0, 0), parent);
    return slot.get();
}

}  // namespace

void EditorGrid::Clear() {
    for (auto& c : cells_) {
        if (engine::GameObject* o = c.get()) engine::destroy(o);
    }
    cells_.clear();
    // With no size left, the next Update finds a mismatch and goes through Show.
    width_ = height_ = 0;
    // The marks are hidden, not destroyed, and serve again for the next level.
    SetMarks(std::nullopt, {}, std::nullopt);
}

void EditorGrid::Show(const LevelDocument& doc) {
    Clear();
    width_ = doc.width();
    height_ = doc.height();
    cells_.resize(static_cast<size_t>(width_) * height_);
    for (int r = 0; r < height_; ++r) {
        for (int c = 0; c < width_; ++c) MakeCell(doc, c, r);
    }
    // The level scene fits the floor under the empty row that the file's last line feed
    // leaves, as here.
    FitBackground(width_, height_ + 1);
}

void EditorGrid::MakeCell(const LevelDocument& doc, int col, int row) {
    auto& slot = cells_[static_cast<size_t>(row) * width_ + col];
    // The slot is emptied before the code is looked at, because a blank in row 0 gets no object
    // and must not keep the old one.
    if (engine::GameObject* old = slot.get()) engine::destroy(old);
    slot = {};
    const char32_t code = doc.at(col, row);
    if (code == LevelDocument::kBlank) {
        // Open air in row 0; below it the dark earth of a hole, as the level shows it.
        if (row > 0) slot = engine::instantiate(kBackdropTemplate, CellPosition(col, row, kBackdropDepth), engine::Quat(1, 0, 0, 0), gameObject());
        return;
    }
    // The code itself ends the template's name: U'D' gives "EditorCell/D".
    const std::string name = IsCellCode(code) ? kCellTemplate + CharToUtf8(code) : std::string(kUnknownTemplate);
    slot = engine::instantiate(name, CellPosition(col, row), engine::Quat(1, 0, 0, 0), gameObject());
}

void EditorGrid::Update(const LevelDocument& doc, const std::vector<LevelDocument::Change>& changes) {
    // A new width shifts the index of the cells below row 0 (at width 5 the cell (0, 1) is slot 5,
    // at width 6 it is slot 6), so single slots cannot be patched.
    if (doc.width() != width_ || doc.height() != height_) {
        Show(doc);
        return;
    }
    for (const LevelDocument::Change& c : changes) {
        // MakeCell indexes the vector unchecked, so a cell outside the level is dropped here.
        if (doc.contains(c.col, c.row)) MakeCell(doc, c.col, c.row);
    }
}

void EditorGrid::SetMarks(std::optional<GridPos> cursor, const std::vector<GridPos>& problems,
                          std::optional<std::pair<GridPos, GridPos>> preview) {
    if (engine::GameObject* m = Mark(cursor_, kCursorTemplate, gameObject())) {
        m->setActive(cursor.has_value());
        if (cursor) m->setPosition(CellPosition(cursor->x, cursor->y));
    }
    if (engine::GameObject* m = Mark(preview_, kPreviewTemplate, gameObject())) {
        m->setActive(preview.has_value());
        if (preview) {
            const GridPos a = preview->first, b = preview->second;
            // The two corners may come in any order and both belong to the rectangle. Columns 5
            // and 2 give c0 = 2 and c1 = 5: the middle is 3.5 and the width 4, hence the + 1 in
            // the scale.
            const int c0 = std::min(a.x, b.x), c1 = std::max(a.x, b.x), r0 = std::min(a.y, b.y), r1 = std::max(a.y, b.y);
            m->setPosition({(c0 + c1) * 0.5f, -(r0 + r1) * 0.5f, 0.f});
            m->setLocalScale({static_cast<float>(c1 - c0 + 1), static_cast<float>(r1 - r0 + 1), 1.f});
        }
    }
    // The problem marks only grow in number; those beyond the present problems are switched off
    // below and used again later.
    while (problems_.size() < problems.size()) {
        problems_.push_back(engine::instantiate(kProblemTemplate, engine::Vec3(0.f), engine::Quat(1, 0, 0, 0), gameObject()));
    }
    for (size_t i = 0; i < problems_.size(); ++i) {
        engine::GameObject* m = problems_[i].get();
        if (!m) continue;
        m->setActive(i < problems.size());
        if (i < problems.size()) m->setPosition(CellPosition(problems[i].x, problems[i].y));
    }
}

void EditorGrid::FitBackground(int width, int height) {
    engine::GameObject* background = engine::Engine::get().findByPath("Background");
    if (!background) return;
    if (engine::GameObject* right = background->find("Right")) {
        // Counted from the fixed start position, not from where the piece stands now, so repeated
        // calls do not add up.
        right->setLocalPosition(FonControl::kRightPosition + engine::Vec3(static_cast<float>(width), 0.f, 0.f));
    }
    if (engine::GameObject* down = background->find("Down")) {
        down->setLocalPosition(FonControl::kDownPosition - engine::Vec3(0.f, static_cast<float>(height), 0.f));
    }
}

float EditorGrid::HalfHeight() const {
    const engine::Camera* camera = engine::Camera::main();
    const float fov = camera ? camera->fieldOfView : 60.f;
    // ViewDistance is measured to the plane z = 0, but the faces stand half a unit nearer the
    // camera. At distance 12 and a field of view of 60 degrees this is 11.5 * tan(30), about 6.64.
    return (EditorSession::ViewDistance + kFaceDepth) * std::tan(glm::radians(fov) * 0.5f);
}

void EditorGrid::PlaceCamera() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    camera->gameObject()->setPosition({EditorSession::ViewX, EditorSession::ViewY, -EditorSession::ViewDistance});
}

std::optional<engine::Vec2> EditorGrid::WorldAt(const engine::Vec2& screen) const {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    if (w <= 0.f || h <= 0.f) return std::nullopt;
    const float halfH = HalfHeight(), halfW = halfH * w / h;
    // Each screen coordinate is brought from 0..size to -1..1 and scaled by the half view, so the
    // middle of the screen gives ViewX, ViewY.
    return engine::Vec2(EditorSession::ViewX + (screen.x / w * 2.f - 1.f) * halfW,
                        EditorSession::ViewY + (screen.y / h * 2.f - 1.f) * halfH);
}

std::optional<GridPos> EditorGrid::CellAt(const engine::Vec2& screen) const {
    std::optional<engine::Vec2> at = WorldAt(screen);
    if (!at) return std::nullopt;
    // Cells are centred on whole numbers, hence the half added: 2.4 falls in column 2, 2.6 in
    // column 3. The floor matters left of the level, where -0.6 must give -1 and a plain cast
    // would give 0.
    return GridPos{static_cast<int32_t>(std::floor(at->x + 0.5f)), static_cast<int32_t>(std::floor(-at->y + 0.5f))};
}

// The inverse of WorldAt, taken at a cell's middle; both must use the same half view.
engine::Vec2 EditorGrid::ScreenOf(GridPos cell) const {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const float halfH = HalfHeight(), halfW = halfH * w / h;
    const float x = static_cast<float>(cell.x), y = -static_cast<float>(cell.y);
    return {((x - EditorSession::ViewX) / halfW + 1.f) * 0.5f * w, ((y - EditorSession::ViewY) / halfH + 1.f) * 0.5f * h};
}

void EditorGrid::Fit(const LevelDocument& doc, const engine::Rect& area) {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    if (w <= 0.f || h <= 0.f || area.size.x <= 0.f || area.size.y <= 0.f) return;
    const engine::Camera* camera = engine::Camera::main();
    const float tanHalf = std::tan(glm::radians(camera ? camera->fieldOfView : 60.f) * 0.5f);
    // The level and a cell of margin all round must fit the area's share of the screen.
    const float needH = (static_cast<float>(doc.height()) + 1.f) * h / area.size.y;
    // The width needed is turned into a height so the two can be compared. On a 1600 x 900 screen
    // with a 1200 x 900 area, a level of 31 x 17 needs 32 * 1600 / 1200 * 900 / 1600 = 24 across
    // and 18 down, so the width decides.
    const float needW = (static_cast<float>(doc.width()) + 1.f) * w / area.size.x * h / w;
    const float halfH = 0.5f * std::max(needH, needW);
    // Undoes HalfHeight's sum. It must be stored before HalfHeight is asked again below, since the
    // clamp may have changed the distance.
    EditorSession::ViewDistance = std::clamp(halfH / tanHalf - kFaceDepth, kNearest, kFarthest);
    // The level's middle at the area's middle.
    const float realHalfH = HalfHeight(), realHalfW = realHalfH * w / h;
    const engine::Vec2 mid = area.center();
    // Solved for the view's middle: an area right of the screen's middle pushes the view left of
    // the level's middle, which is (width - 1) / 2 as columns start at 0.
    EditorSession::ViewX = (doc.width() - 1) * 0.5f - (mid.x / w * 2.f - 1.f) * realHalfW;
    EditorSession::ViewY = -(doc.height() - 1) * 0.5f - (mid.y / h * 2.f - 1.f) * realHalfH;
    EditorSession::ViewSet = true;
}

void EditorGrid::Zoom(float factor, const engine::Vec2& screen) {
    std::optional<engine::Vec2> before = WorldAt(screen);
    // The distance to the faces is divided, not the distance to z = 0, so sizes on the faces scale
    // by exactly the factor: 12 at factor 2 becomes 11.5 / 2 + 0.5 = 6.25.
    EditorSession::ViewDistance = std::clamp((EditorSession::ViewDistance + kFaceDepth) / factor - kFaceDepth, kNearest, kFarthest);
    std::optional<engine::Vec2> after = WorldAt(screen);
    if (before && after) {
        // Shifts the view by what the point under the pointer slipped. At a zoom limit the
        // distance stays, both points agree and nothing moves.
        EditorSession::ViewX += before->x - after->x;
        EditorSession::ViewY += before->y - after->y;
    }
}

void EditorGrid::Follow(GridPos cell, const engine::Rect& area) {
    const engine::Vec2 p = ScreenOf(cell);
    const float w = static_cast<float>(engine::Screen::width());
    if (w <= 0.f) return;
    const float halfW = HalfHeight() * w / static_cast<float>(engine::Screen::height());
    const float cellPixels = w / (2.f * halfW);
    // Half a cell for the cell itself and one to spare, as p is the cell's middle.
    const float margin = cellPixels * 1.5f;
    float dx = 0.f, dy = 0.f;
    if (p.x < area.min.x + margin) dx = p.x - (area.min.x + margin);
    if (p.x > area.max().x - margin) dx = p.x - (area.max().x - margin);
    if (p.y < area.min.y + margin) dy = p.y - (area.min.y + margin);
    if (p.y > area.max().y - margin) dy = p.y - (area.max().y - margin);
    // A cell is one world unit, so pixels divide by cellPixels. With 40 pixels a cell and the area
    // starting at 200, a cell at 220 lies 40 short of 260 and the view moves one unit left.
    EditorSession::ViewX += dx / cellPixels;
    EditorSession::ViewY += dy / cellPixels;
}
