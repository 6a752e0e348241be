/*
 * Runs the workshop screen where a level is drawn, checked, saved and test played. Edits by
 * pointer, keys, buttons and scripts are calls on the session's document; the changes they return
 * go to Apply(), which updates the grid, traces the cells and runs the check again. The open
 * level, cursor, tool and view belong to EditorSession, so they outlast the scene loads of a
 * season change or a test play, while the component keeps the state of presses, repeats and the
 * check panel. A press has to run CellPress(), CellDrag(), CellRelease(): the first opens a stroke
 * of paint, the last closes it.
 */
#include "game/editor/LevelEditor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "game/editor/EditorDialogs.h"
#include "game/editor/EditorGrid.h"
#include "game/editor/LevelStore.h"
#include "game/editor/WorkshopList.h"
#include "game/lang/Localization.h"
#include "game/level/CubeControl.h"
#include "game/level/LevelGenerator.h"
#include "game/level/PlayedLevel.h"
#include "game/levelctl/LevelController.h"
#include "game/scenery/FonControl.h"
#include "game/scenery/SceneryMaterials.h"

// The editor of the current scene, which the static script calls use to reach an instance. awake()
// sets it and onDestroy() clears it.
engine::Ref<LevelEditor> LevelEditor::_LevelEditor;

namespace {

using Session = EditorSession;


// The code as UTF-8, for the trace.
std::string KindText(char32_t code) { return ToUtf8(std::u32string(1, code)); }

// The palette's name of a cell code.
std::string CellName(char32_t code) {
    // The order matters: the blank has a name of its own, and a character that is no cell code (a
    // file may hold some) is described instead. What is left is a code letter that makes the key,
    // so stone, 'X', is looked up as "CellX".
    if (code == LevelDocument::kBlank) return Localization::Get("CellBlank");
    if (!IsCellCode(code)) return Localization::Get("CellUnknown", {DescribeChar(code)});
    return Localization::Get(std::string("Cell") + CharToUtf8(code));
}

// Does nothing for a null object or one without a Text. The text is compared first because
// Refresh() comes here every frame, mostly with the same words.
void SetLabel(engine::GameObject* o, const std::string& text) {
    if (auto* t = o ? o->getComponent<engine::Text>() : nullptr) {
        if (t->text() != text) t->setText(text);
    }
}

void Highlight(engine::GameObject* o, bool on) {
    auto* image = o ? o->getComponent<engine::Image>() : nullptr;
    if (!image) return;
    const engine::Vec4 colour = on ? engine::Vec4(0.95f, 0.7f, 0.2f, 1.f) : engine::Vec4(0.55f, 0.38f, 0.16f, 1.f);
    if (image->color() != colour) image->setColor(colour);
}

// The cells of a straight line from a to b, both included, each next to the one before.
std::vector<GridPos> Line(GridPos a, GridPos b) {
    // Bresenham's line, in whole numbers for any direction; a step may be diagonal. From (0,0) to
    // (3,1): dx is 3, dy is -1 and err starts at 2, which gives (0,0), (1,0), (2,1), (3,1). When a
    // equals b the one cell is returned.
    std::vector<GridPos> out;
    const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    for (GridPos p = a;;) {
        out.push_back(p);
        if (p == b) break;
        // Doubled so that half a cell needs no fraction. Both tests below use this one value,
        // taken before err changes; that is what lets a single step move in x and y together.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.y += sy;
        }
    }
    return out;
}

// An empty file or text leaves its field out of the trace, so a level not yet saved gives an event
// without "file".
void Emit(const char* what, const std::string& file = "", const std::string& text = "") {
    std::vector<engine::TraceField> f{{"what", what}};
    if (!file.empty()) f.push_back({"file", EditorSession::Shown(file)});
    if (!text.empty()) f.push_back({"text", text});
    engine::Trace::emit("editor", std::move(f));
}

}  // namespace

// Paths start at the editor's own object, as in "Status/Text". Callers test the result for null,
// so a scene without some widget still works.
engine::GameObject* LevelEditor::Widget(const std::string& path) const { return gameObject()->find(path); }

NameEntry* LevelEditor::Names() const {
    engine::GameObject* o = Widget("Name");
    return o ? o->getComponent<NameEntry>() : nullptr;
}

AskDialog* LevelEditor::Asker() const {
    engine::GameObject* o = Widget("Ask");
    return o ? o->getComponent<AskDialog>() : nullptr;
}

WorkshopList* LevelEditor::List() const {
    engine::GameObject* o = Widget("Levels");
    return o ? o->getComponent<WorkshopList>() : nullptr;
}

std::string LevelEditor::ShownName() {
    return Session::Name.empty() ? Localization::Get("EditorUntitled") : Session::Name;
}

void LevelEditor::awake() {
    _LevelEditor = this;
    // The workshop wears the season chosen there; the background fits the level's size.
    SetSeason(Session::Winter);
    // With no level open, one open row 14 cells wide, the width of a new level, stands in for the
    // level.
    LevelGenerator::cubes = Session::Open ? Session::Doc.rows() : GridRows{std::u32string(14, U' ')};
    FonControl::StartGenerateFon = true;
}

void LevelEditor::onDestroy() {
    // Cleared only while it still points here: when a scene is loaded again, the next editor may
    // have put itself there already, and its reference must stay.
    if (_LevelEditor.get() == this) _LevelEditor = {};
}

void LevelEditor::start() {
    // Back from a test play (not from another level that took its place, a dropped file).
    if (Session::InTestPlay && PlayedLevel::kind == PlayedLevel::Kind::TestPlay) Emit("back", Session::Path);
    // Reset whether or not "back" was traced, so a later start of the scene does not take itself
    // for a return from a test play.
    Session::InTestPlay = false;
    // Whatever level was played from here is over.
    PlayedLevel::Clear();
    ShowEditor(Session::Open);
    if (Session::Open) ShowOpened();
}

// Brings the screen in line with the level the session now holds. start() uses it when the scene
// is loaded with a level open.
void LevelEditor::ShowOpened() {
    ShowEditor(true);
    if (EditorGrid* g = grid.get()) {
        g->Show(Session::Doc);
        // Fitted only if the session has no view yet; otherwise the place and zoom the level maker
        // had come back with the scene.
        if (!Session::ViewSet) g->Fit(Session::Doc, GridArea());
        g->PlaceCamera();
    }
    // Forgets what was checked and told of the level before, so the Checked() at the end names
    // every problem of this one, even one whose text is the same.
    checkedRevision_ = UINT64_MAX;
    told_.clear();
    // The flag tells a level just opened from one that merely returns with a new scene, so
    // "loaded" is traced once for each opening.
    if (Session::JustOpened) Emit("loaded", Session::Path);
    Session::JustOpened = false;
    if (!Session::Note.empty()) {
        Tell(Session::Note);
        Emit("problem", "", Session::NoteEnglish);
    }
    Checked();
}

// Switches between the two faces of the workshop, the editor and the list of levels. The check
// panel needs both an open level and showCheck_, so it is set apart from the other widgets.
void LevelEditor::ShowEditor(bool on) {
    for (const char* name : {"Tools", "Palette", "Undo", "Redo", "Size", "Season", "Fit", "ZoomIn", "ZoomOut", "Check", "Play",
                             "Save", "Close", "Status", "Bar", "GridArea"}) {
        if (engine::GameObject* w = Widget(name)) w->setActive(on);
    }
    if (engine::GameObject* panel = Widget("CheckPanel")) panel->setActive(on && showCheck_);
    if (engine::GameObject* levels = Widget("Levels")) levels->setActive(!on);
    if (!on) {
        if (EditorGrid* g = grid.get()) {
            g->Clear();
            // Behind the list, the empty ground of a level, seen from where a new one is.
            Session::ViewX = 6.5f;
            // The middle of a new level: columns 0 to 13 centre on 6.5 and rows 0 to 7 on 3.5,
            // negative because rows run downwards.
            Session::ViewY = -3.5f;
            Session::ViewDistance = 11.f;
            g->PlaceCamera();
        }
        if (WorkshopList* l = List()) l->Refresh();
    }
}

bool LevelEditor::DialogOpen() const {
    const NameEntry* n = Names();
    const AskDialog* a = Asker();
    return (n && n->IsOpen()) || (a && a->IsOpen());
}

// The part of the screen left for the grid, with y growing upwards. Each panel cuts its own side,
// and one that is missing cuts nothing. On a 1280 x 720 screen, with the palette ending at x 200,
// the bar starting at y 660 and the status line ending at y 40, the area starts at (200, 40) and
// is 1080 x 620.
engine::Rect LevelEditor::GridArea() const {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    engine::Rect area{{0.f, 0.f}, {w, h}};
    auto edge = [&](const char* name) -> std::optional<engine::Rect> {
        engine::GameObject* o = Widget(name);
        auto* rt = o ? o->getComponent<engine::RectTransform>() : nullptr;
        if (!rt) return std::nullopt;
        return rt->screenRect();
    };
    if (auto palette = edge("Palette")) area.min.x = palette->max().x;
    if (auto bar = edge("Bar")) area.size.y = bar->min.y - area.min.y;
    if (auto status = edge("Status")) {
        // The top is taken before min.y moves: max() follows from min and size, so reading it
        // afterwards would give a top that is too high.
        const float top = area.max().y;
        area.min.y = status->max().y;
        area.size.y = top - area.min.y;
    }
    // Set last, from the screen's width, because moving min.x for the palette left the width as it
    // was.
    area.size.x = w - area.min.x;
    return area;
}

// --- each frame ------------------------------------------------------------------------------

void LevelEditor::update() {
    // While the list of levels is shown there is nothing to draw, steer or check.
    if (!Session::Open) return;
    if (EditorGrid* g = grid.get()) g->PlaceCamera();
    // With a dialog open, the letters typed into a name must not pan the view, nor Space paint.
    if (!DialogOpen()) {
        Keys();
        Wheel();
    }
    // Apply() has already checked the edits that went through it; this catches a change of the
    // document made by another way.
    if (Session::Doc.revision() != checkedRevision_) Checked();
    Refresh();
}

void LevelEditor::Keys() {
    using engine::Input;
    using engine::Key;
    // A key counts as held in a frame it was held in at all: a quick tap (Ctrl and Z down and
    // up between two frames, or Ctrl let go in the frame Z went down) is still Ctrl+Z.
    auto held = [](Key k) { return Input::getKeyThisFrame(k); };
    const bool ctrl = held(Key::Ctrl);
    // Ctrl+Shift+Z is a redo, as is Ctrl+Y.
    if (ctrl && Input::getKeyDown(Key::Z)) held(Key::Shift) ? Redo() : Undo();
    if (ctrl && Input::getKeyDown(Key::Y)) Redo();
    if (ctrl) return;  // Ctrl with a letter is no pan, no zoom

    // The cursor: one step as an arrow goes down, then again and again while it is held.
    const double now = engine::Engine::get().realtime();
    const int dx = (held(Key::Right) ? 1 : 0) - (held(Key::Left) ? 1 : 0);
    const int dy = (held(Key::Down) ? 1 : 0) - (held(Key::Up) ? 1 : 0);
    const bool fresh = Input::getKeyDown(Key::Right) || Input::getKeyDown(Key::Left) || Input::getKeyDown(Key::Down) ||
                       Input::getKeyDown(Key::Up);
    // Another arrow going down while one is held also counts as fresh: the cursor steps at once
    // and the delay before repeating starts over. Opposite arrows cancel out, and MoveCursor()
    // ignores a step of zero.
    if (fresh) {
        heldSince_ = now;
        nextRepeat_ = now + kRepeatDelay;
        MoveCursor(dx, dy);
    } else if ((dx || dy) && now >= nextRepeat_) {
        nextRepeat_ = now + kRepeatEvery;
        MoveCursor(dx, dy);
    }

    // Space works the tool at the cursor; Delete erases there.
    const GridPos at = Session::Cursor;
    // The cursor was read after the arrows moved it, so an arrow and Space in the same frame work
    // on the new cell.
    if (Input::getKeyDown(Key::Space)) {
        switch (Session::tool) {
            case Session::Tool::Paint:
                // Goes the way of a pointer press, which leaves the stroke open; MoveCursor() then
                // paints on while spaceStroke_ is set.
                CellPress(at, false);
                spaceStroke_ = true;
                break;
            case Session::Tool::Rect:
                // A rectangle by keys takes two presses of Space: the first fixes a corner, the
                // second fills from there to the cursor. In between, Marks() shows the preview.
                if (!keyAnchor_) {
                    keyAnchor_ = at;
                } else {
                    Apply(Session::Doc.rect(keyAnchor_->x, keyAnchor_->y, at.x, at.y, Session::Code));
                    keyAnchor_.reset();
                }
                break;
            case Session::Tool::Fill:
                Apply(Session::Doc.fill(at.x, at.y, Session::Code));
                break;
        }
    }
    // Asks whether Space is up now, not whether it went up in this frame. Keys() can be left early
    // for Ctrl or not run at all under a dialog, and the stroke must still be closed the next time
    // it gets here.
    if (spaceStroke_ && !Input::getKey(Key::Space)) {
        spaceStroke_ = false;
        CellRelease(at);
    }
    if (Input::getKeyDown(Key::Delete)) Apply(Session::Doc.paint(at.x, at.y, LevelDocument::kBlank));

    // One factor and its inverse, so a Plus followed by a Minus multiplies out to no change.
    if (Input::getKeyDown(Key::Plus)) ZoomBy(kZoomStep);
    if (Input::getKeyDown(Key::Minus)) ZoomBy(1.f / kZoomStep);
    // The view pans one step for each time a key goes down; unlike the arrows, holding it does not
    // repeat.
    const float px = (Input::getKeyDown(Key::D) ? 1.f : 0.f) - (Input::getKeyDown(Key::A) ? 1.f : 0.f);
    const float py = (Input::getKeyDown(Key::W) ? 1.f : 0.f) - (Input::getKeyDown(Key::S) ? 1.f : 0.f);
    Session::ViewX += px * kPanStep;
    Session::ViewY += py * kPanStep;
}

// Moves the cursor within the level. In a level 14 wide, Right at column 13 clamps 14 back to 13,
// and as nothing moved the view and the marks are left alone.
void LevelEditor::MoveCursor(int dx, int dy) {
    const LevelDocument& d = Session::Doc;
    const GridPos to{std::clamp(Session::Cursor.x + dx, 0, d.width() - 1), std::clamp(Session::Cursor.y + dy, 0, d.height() - 1)};
    if (to == Session::Cursor) return;
    if (spaceStroke_) CellDrag(to);  // Space held paints along the way
    Session::Cursor = to;
    KeepInSight(to);
    Marks();
}

// Brings a cell into the grid's area and then out from under the check panel: first by moving the
// panel to the other side, and if that is not enough by moving the view. A hidden panel covers
// nothing, so the work ends after the first Follow().
void LevelEditor::KeepInSight(GridPos cell) {
    EditorGrid* g = grid.get();
    if (!g) return;
    const engine::Rect area = GridArea();
    g->Follow(cell, area);
    engine::GameObject* panel = Widget("CheckPanel");
    auto* rt = panel && panel->activeInHierarchy() ? panel->getComponent<engine::RectTransform>() : nullptr;
    if (!rt) return;
    // Whether the panel covers any of the cell or its frame.
    auto hidden = [&] {
        const engine::Vec2 p = g->ScreenOf(cell);
        // The distance to the next cell on the screen is one cell's width, and 0.6 of it reaches a
        // little past the edge to take in the frame. Cells 50 pixels apart give 30, where half a
        // cell is 25.
        const float half = std::abs(g->ScreenOf({cell.x + 1, cell.y}).x - p.x) * 0.6f;
        const engine::Rect r = rt->screenRect();
        return p.x + half > r.min.x && p.x - half < r.max().x && p.y + half > r.min.y && p.y - half < r.max().y;
    };
    // Measured anew at each call, since both the view and the panel may have moved since the last
    // one.
    if (!hidden()) return;
    PlaceCheckPanel(!panelLeft_);
    if (!hidden()) return;
    // The screen is too narrow for the cell to be clear of the panel on either side: the view
    // brings the cell into the strip of grid beside it.
    const engine::Rect r = rt->screenRect();
    // The strip between the panel and the far edge of the area. With an area from x 200 to 1280, a
    // left panel ending at 500 leaves 500 to 1280, and a right panel starting at 900 leaves 200 to
    // 900.
    engine::Rect beside = area;
    if (panelLeft_) {
        beside.min.x = r.max().x;
        beside.size.x = area.max().x - r.max().x;
    } else {
        beside.size.x = r.min.x - area.min.x;
    }
    g->Follow(cell, beside);
}

// Ties the panel to the top left or top right corner and keeps its height on the screen. With a
// gap of 10 and a palette 200 wide, x is 210 at the left and -10 at the right.
void LevelEditor::PlaceCheckPanel(bool left) {
    panelLeft_ = left;
    engine::GameObject* panel = Widget("CheckPanel");
    auto* rt = panel ? panel->getComponent<engine::RectTransform>() : nullptr;
    if (!rt) return;
    // At the right, its corner a gap from the screen's edge; at the left, a gap from the palette's.
    float x = left ? kCheckPanelGap : -kCheckPanelGap;
    engine::GameObject* palette = Widget("Palette");
    if (auto* p = palette && left ? palette->getComponent<engine::RectTransform>() : nullptr) x += p->size().x;
    const engine::Vec2 corner{left ? 0.f : 1.f, 1.f};
    // Read before the anchors and the pivot change, then put back with the new x.
    const float y = rt->anchoredPosition().y;
    rt->setAnchors(corner, corner);
    rt->setPivot(corner);
    rt->setAnchoredPosition({x, y});
}

void LevelEditor::Wheel() {
    const float steps = engine::Input::wheelSteps();
    EditorGrid* g = grid.get();
    if (steps == 0.f || !g) return;
    // Only over the grid itself: the panels keep their own places.
    const engine::UiSystem* ui = engine::UiSystem::current();
    engine::Graphic* hit = ui ? ui->raycast(engine::Input::wheelPosition()) : nullptr;
    engine::GameObject* area = Widget("GridArea");
    // Where no widget is hit the wheel zooms too; only a hit on something other than the grid's
    // area stops it.
    if (hit && hit->gameObject() != area) return;
    // A power, so that steps add up: two steps at once zoom as much as two single ones, and a
    // negative step undoes a positive one.
    g->Zoom(std::pow(kZoomStep, steps), engine::Input::wheelPosition());
}

void LevelEditor::ZoomBy(float factor) {
    // Keys have no pointer position, so the zoom is given the cursor's place on the screen.
    if (EditorGrid* g = grid.get()) g->Zoom(factor, g->ScreenOf(Session::Cursor));
}

void LevelEditor::FitView() {
    if (EditorGrid* g = grid.get()) g->Fit(Session::Doc, GridArea());
}

// --- changes ------------------------------------------------------------------------------------

void LevelEditor::Apply(const std::vector<LevelDocument::Change>& changes) {
    if (changes.empty()) return;
    if (EditorGrid* g = grid.get()) g->Update(Session::Doc, changes);
    for (const LevelDocument::Change& c : changes) {
        engine::Trace::emit("edit", {{"col", c.col}, {"row", c.row}, {"kind", KindText(c.after)}});
    }
    // The cursor stays in a level that shrank.
    Session::Cursor.x = std::min(Session::Cursor.x, Session::Doc.width() - 1);
    // Only the far sides need care, as the cursor is not below zero. Taking a column from a level
    // 14 wide with the cursor at column 13 gives min(13, 12), column 12.
    Session::Cursor.y = std::min(Session::Cursor.y, Session::Doc.height() - 1);
    Checked();
}

// Runs the check for the current revision and traces just the problems that were not in the list
// before. The line and column are part of the text compared, so a problem that moves to another
// cell counts as new.
void LevelEditor::Checked() {
    checkedRevision_ = Session::Doc.revision();
    std::vector<std::string> now;
    for (const LevelProblem& p : Session::Doc.check()) {
        const std::string text = std::to_string(p.line) + ":" + std::to_string(p.column) + ": " + p.message;
        now.push_back(text);
        if (std::find(told_.begin(), told_.end(), text) == told_.end()) Emit("problem", "", text);
    }
    // Replaced, not added to: a problem that was mended and then comes back is traced again.
    told_ = std::move(now);
    Marks();
    RefreshCheckPanel();
}

// Hands the grid the cursor, the cells with problems and the rectangle being drawn, if there is
// one. It has to be called after a change to any of these, as nothing else here passes them on.
void LevelEditor::Marks() {
    EditorGrid* g = grid.get();
    if (!g) return;
    std::vector<GridPos> cells;
    for (const LevelProblem& p : Session::Doc.check()) {
        if (LevelDocument::AtACell(p)) cells.push_back(Session::Doc.cellOf(p));
    }
    std::optional<std::pair<GridPos, GridPos>> preview;
    if (pressing_ && Session::tool == Session::Tool::Rect) preview = std::pair{anchor_, last_};
    // Tested second, so a corner set by keys wins over one held by the pointer.
    if (keyAnchor_) preview = std::pair{*keyAnchor_, Session::Cursor};
    g->SetMarks(Session::Cursor, cells, preview);
}

// --- the grid --------------------------------------------------------------------------------

void LevelEditor::PointerPress(const engine::Vec2& screen, bool erase) {
    EditorGrid* g = grid.get();
    if (std::optional<GridPos> cell = g ? g->CellAt(screen) : std::nullopt) CellPress(*cell, erase);
}

void LevelEditor::PointerDrag(const engine::Vec2& screen) {
    EditorGrid* g = grid.get();
    if (std::optional<GridPos> cell = g ? g->CellAt(screen) : std::nullopt) CellDrag(*cell);
}

// Off the grid the last cell reached stands in, so letting go there still closes the stroke or
// fills the rectangle.
void LevelEditor::PointerRelease(const engine::Vec2& screen) {
    EditorGrid* g = grid.get();
    std::optional<GridPos> cell = g ? g->CellAt(screen) : std::nullopt;
    CellRelease(cell.value_or(last_));
}

// Starts the tool at a cell. Fill does its whole work here, a rectangle waits for the release, and
// paint opens a stroke that CellRelease() closes. Erasing is the same work with the blank as the
// code.
void LevelEditor::CellPress(GridPos cell, bool erase) {
    if (!Session::Open || DialogOpen()) return;
    LevelDocument& d = Session::Doc;
    pressing_ = true;
    erasing_ = erase;
    last_ = anchor_ = cell;
    keyAnchor_.reset();
    // The press counts even outside the level, where a drag may start and then come in, but the
    // cursor has to stay on a real cell.
    if (d.contains(cell.x, cell.y)) Session::Cursor = cell;
    const char32_t code = erase ? LevelDocument::kBlank : Session::Code;
    switch (Session::tool) {
        case Session::Tool::Paint:
            // Opened before the first cell is painted, so that cell belongs to the same undo step
            // as the drag after it.
            d.beginStroke();
            Apply(d.paint(cell.x, cell.y, code));
            break;
        case Session::Tool::Rect:
            break;
        case Session::Tool::Fill:
            Apply(d.fill(cell.x, cell.y, code));
            break;
    }
    Marks();
}

void LevelEditor::CellDrag(GridPos cell) {
    if (!pressing_ || cell == last_) return;
    if (Session::tool == Session::Tool::Paint) {
        const char32_t code = erasing_ ? LevelDocument::kBlank : Session::Code;
        std::vector<LevelDocument::Change> all;
        // A fast pointer skips cells between two calls, so the whole line is painted. It starts
        // with the cell painted last time, which changes nothing more.
        for (GridPos p : Line(last_, cell)) {
            for (const auto& c : Session::Doc.paint(p.x, p.y, code)) all.push_back(c);
        }
        // Gathered into one call, so the check runs once for the line and not for every cell.
        Apply(all);
    }
    last_ = cell;
    if (Session::Doc.contains(cell.x, cell.y)) Session::Cursor = cell;
    Marks();
}

void LevelEditor::CellRelease(GridPos cell) {
    if (!pressing_) return;
    // Done while pressing_ is still set, because CellDrag() ignores a cell without a press; it
    // paints the last stretch before the stroke ends.
    CellDrag(cell);
    pressing_ = false;
    const char32_t code = erasing_ ? LevelDocument::kBlank : Session::Code;
    if (Session::tool == Session::Tool::Paint) Session::Doc.endStroke();
    // The corners may come in any order or lie outside, as rect() sorts them and cuts them to the
    // level. pressing_ is already off, so the marks made by Apply() show no preview.
    if (Session::tool == Session::Tool::Rect) Apply(Session::Doc.rect(anchor_.x, anchor_.y, cell.x, cell.y, code));
    Marks();
}

// A drag that ends where it began: one cell for paint or a rectangle, or a fill from there.
bool LevelEditor::ScriptCell(int col, int row) { return ScriptDrag(col, row, col, row); }

// Works the chosen tool and code as a pointer would, from one cell to another. False means there
// was no editor, no open level, or the editor's object was not active.
bool LevelEditor::ScriptDrag(int col, int row, int col2, int row2) {
    LevelEditor* e = _LevelEditor.get();
    if (!e || !Session::Open || !e->gameObject()->activeInHierarchy()) return false;
    e->CellPress({col, row}, false);
    e->CellRelease({col2, row2});
    return true;
}

// --- the buttons -------------------------------------------------------------------------------

void LevelEditor::SetTool(EditorSession::Tool tool) {
    Session::tool = tool;
    // A corner set by keys belongs to the tool that was left; kept, it would go on showing its
    // preview.
    keyAnchor_.reset();
    Marks();
}

void LevelEditor::SetCode(char32_t code) { Session::Code = code; }

void LevelEditor::Undo() {
    // Without this an empty history would still trace an "undo". The event comes after the edits
    // it caused, since Apply() traces those first.
    if (!Session::Doc.canUndo()) return;
    Apply(Session::Doc.undo());
    Emit("undo");
}

void LevelEditor::Redo() {
    if (!Session::Doc.canRedo()) return;
    Apply(Session::Doc.redo());
    Emit("redo");
}

void LevelEditor::AddColumn() { Apply(Session::Doc.addColumn()); }
void LevelEditor::RemoveColumn() { Apply(Session::Doc.removeColumn()); }
void LevelEditor::AddRow() { Apply(Session::Doc.addRow()); }
void LevelEditor::RemoveRow() { Apply(Session::Doc.removeRow()); }

void LevelEditor::ToggleSeason() {
    // Kept in the session, where awake() of the new scene reads it.
    Session::Winter = !Session::Winter;
    // Every look of the scene is chosen as it starts: the scene is made again, the level and
    // its history stay as they are.
    engine::loadScene(LevelController::kEditorScene);
}

void LevelEditor::Check() {
    // The button opens and closes the panel as long as there are problems. With none the panel
    // stays open, so the answer can be seen.
    showCheck_ = !showCheck_ || Session::Doc.check().empty();
    if (engine::GameObject* panel = Widget("CheckPanel")) panel->setActive(showCheck_);
    // Each problem is named again, so a script (or the player) hears the whole list.
    for (const std::string& t : told_) Emit("problem", "", t);
    const auto& problems = Session::Doc.check();
    if (problems.empty()) {
        Tell(Localization::Get("EditorNoProblems"));
    } else {
        // The first problem at a cell, where there is one: the cursor goes there.
        const auto at = std::find_if(problems.begin(), problems.end(), LevelDocument::AtACell);
        // The panel was switched above, before this, because ShowProblem() reaches KeepInSight(),
        // which has to know whether the panel is in the way.
        ShowProblem(at != problems.end() ? static_cast<size_t>(at - problems.begin()) : 0);
    }
    RefreshCheckPanel();
}

// Tells one problem by its place in the check's list and goes to its cell, if it has one. A number
// past the end is ignored.
void LevelEditor::ShowProblem(size_t i) {
    const auto& problems = Session::Doc.check();
    if (i >= problems.size()) return;
    if (LevelDocument::AtACell(problems[i])) {
        Session::Cursor = Session::Doc.cellOf(problems[i]);
        KeepInSight(Session::Cursor);
        Marks();
    }
    Tell(problems[i].Shown());
}

// Starts a test play only for a level in which the check finds nothing; otherwise it says how many
// problems there are and opens the panel.
void LevelEditor::Play() {
    if (!Session::Doc.check().empty()) {
        const std::string why = Localization::Get("EditorPlayNeedsCheck", {std::to_string(Session::Doc.check().size())});
        Tell(why);
        Emit("problem", "", Localization::English("EditorPlayNeedsCheck", {std::to_string(Session::Doc.check().size())}));
        showCheck_ = true;
        RefreshCheckPanel();
        // After the panel is shown, as it may now cover the cursor.
        KeepInSight(Session::Cursor);
        return;
    }
    // The test play's win hands its recording back to the session.
    PlayedLevel::ProofTaken = &EditorSession::TakeProof;
    PlayedLevel::Play(PlayedLevel::Kind::TestPlay, Session::Doc.text(), ShownName(), Session::Winter, engine::Random::next(),
                      LevelController::kEditorScene);
    Session::InTestPlay = true;
    // start() reads InTestPlay when this scene comes back, to trace the return.
    Emit("play", Session::Path);
    engine::loadScene(LevelController::kLevelScene);
}

void LevelEditor::Save() {
    if (DialogOpen()) return;
    if (!Session::Path.empty()) {
        Write();
        return;
    }
    // A level without a file (new, or a shipped level) is saved under a name of the player's.
    if (NameEntry* n = Names()) {
        // The answer goes back to the dialog: a text is the reason the name was refused, nothing
        // means it was accepted.
        n->Ask(Localization::Get("EditorSaveAs"), Session::Name, [this](const std::string& name) -> std::optional<std::string> {
            std::string refused;
            if (!SaveAs(name, &refused)) return refused;
            return std::nullopt;
        });
    }
}

// Takes a name for the level and writes it to that name's file. An existing level is not
// overwritten. On false, `refused` holds the reason and must not be null; the session's name and
// path are then unchanged. True says the name was accepted, while Write() itself reports how the
// writing went.
bool LevelEditor::SaveAs(const std::string& name, std::string* refused) {
    if (std::optional<LevelStore::Outcome> p = LevelStore::NameProblem(name)) {
        *refused = p->shown;
        Emit("problem", "", p->message);
        return false;
    }
    if (LevelStore::Exists(name)) {
        *refused = Localization::Get("LevelNameTaken", {name});
        Emit("problem", "", Localization::English("LevelNameTaken", {name}));
        return false;
    }
    Session::Name = name;
    Session::Path = LevelStore::PathOf(name);
    Write();
    return true;
}

void LevelEditor::Write() {
    // Taken once, so that SavedText below is exactly what went to the file.
    const std::string text = Session::Doc.text();
    LevelStore::Outcome o = LevelStore::Save(Session::Path, text, Session::Proven() ? Session::Proof : "");
    if (!o.ok) {
        // Nothing open is lost: the level stays as it is, with its changes, until a save works.
        Tell(Localization::Get("EditorNotSaved", {o.shown}));
        Emit("problem", Session::Path, o.message);
        engine::Debug::log("workshop: not saved: " + o.message);
        return;
    }
    // Reached only when the save worked, so after a failure the session still compares against the
    // last text that was written.
    Session::SavedText = text;
    Session::Note.clear();
    Tell(Localization::Get("EditorSaved", {Session::Path}));
    Emit("saved", Session::Path);
}

void LevelEditor::Close() {
    if (DialogOpen()) return;
    if (!Session::Dirty()) {
        CloseNow();
        return;
    }
    if (AskDialog* a = Asker()) {
        a->Ask(Localization::Get("EditorSaveChanges", {ShownName()}),
               {Localization::Get("EditorSave"),
                [this] {
                    // Save() returns at once while a dialog is open, so this relies on the
                    // question being closed before its answer runs.
                    Save();
                    // Saved at once (it has a file): close; else the name dialog saves it first.
                    if (!Session::Dirty()) CloseNow();
                }},
               {Localization::Get("EditorDiscard"), [this] { CloseNow(); }});
    }
}

// Closes without asking; Close() has asked where there was something to lose. The press and the
// corner are dropped first, so a release that comes later cannot work on the next level.
void LevelEditor::CloseNow() {
    pressing_ = false;
    keyAnchor_.reset();
    showCheck_ = false;
    Session::CloseLevel();
    ShowEditor(false);
}

// --- what the screen shows --------------------------------------------------------------------

void LevelEditor::Tell(const std::string& text) {
    SetLabel(Widget("Status/Text"), text);
    // Refresh() shows the message until this time; a new message starts the time again.
    noteUntil_ = engine::Engine::get().realtime() + kNoteSeconds;
}

// Sets the tools, palette, buttons and status line from the session every frame, so no edit has to
// remember which of them it touched. Labels and colours are written only where they differ.
void LevelEditor::Refresh() {
    using Tool = Session::Tool;
    Highlight(Widget("Tools/Paint"), Session::tool == Tool::Paint);
    Highlight(Widget("Tools/Rect"), Session::tool == Tool::Rect);
    Highlight(Widget("Tools/Fill"), Session::tool == Tool::Fill);
    if (engine::GameObject* palette = Widget("Palette")) {
        for (size_t i = 0; i < palette->childCount(); ++i) {
            engine::GameObject* b = palette->child(i);
            const std::string& n = b->name();
            // A palette button is named by its code letter, except "Blank": "X" gives 'X', and any
            // other longer name gives 0 and is passed over.
            const char32_t code = n == "Blank" ? LevelDocument::kBlank : n.size() == 1 ? static_cast<char32_t>(n[0]) : 0;
            if (code) Highlight(b, code == Session::Code);
        }
    }
    for (auto [name, on] : {std::pair{"Undo", Session::Doc.canUndo()}, std::pair{"Redo", Session::Doc.canRedo()}}) {
        engine::GameObject* b = Widget(name);
        auto* button = b ? b->getComponent<engine::Button>() : nullptr;
        if (button && button->interactable() != on) button->setInteractable(on);
        if (auto* image = b ? b->getComponent<engine::Image>() : nullptr) {
            const float a = on ? 1.f : 0.45f;
            if (image->color().a != a) image->setColor({image->color().r, image->color().g, image->color().b, a});
        }
    }
    if (engine::GameObject* season = Widget("Season")) {
        if (engine::GameObject* s = season->find("Summer")) s->setActive(!Session::Winter);
        if (engine::GameObject* w = season->find("Winter")) w->setActive(Session::Winter);
    }
    if (engine::GameObject* proven = Widget("Status/Proven")) proven->setActive(Session::Proven());

    // A message takes the whole line for a while; then the level's own parts.
    const bool note = engine::Engine::get().realtime() < noteUntil_;
    if (engine::GameObject* t = Widget("Status/Text")) t->setActive(note);
    for (const char* part : {"Status/Name", "Status/Unsaved", "Status/Size", "Status/Cell", "Status/Check"}) {
        if (engine::GameObject* p = Widget(part)) p->setActive(!note);
    }
    // The parts below are hidden while a message shows, so their texts can wait.
    if (note) return;
    const LevelDocument& d = Session::Doc;
    const GridPos c = Session::Cursor;
    SetLabel(Widget("Status/Name"), ShownName());
    SetLabel(Widget("Status/Unsaved"), Session::Dirty() ? Localization::Get("EditorUnsaved") : "");
    SetLabel(Widget("Status/Size"), Localization::Get("EditorSize", {std::to_string(d.width()), std::to_string(d.height())}));
    SetLabel(Widget("Status/Cell"), Localization::Get("EditorCellAt", {std::to_string(c.x), std::to_string(c.y), CellName(d.at(c.x, c.y))}));
    // What the check says of the cell under the cursor, else of the whole level.
    const auto& problems = d.check();
    const auto here = std::find_if(problems.begin(), problems.end(),
                                   [&](const LevelProblem& p) { return LevelDocument::AtACell(p) && d.cellOf(p) == c; });
    std::string check = here != problems.end() ? here->Shown()
                        : problems.empty()     ? Localization::Get("EditorNoProblems")
                                               : Localization::Get("EditorProblems", {std::to_string(problems.size())});
    // A proven level says so in place of what the check found.
    if (Session::Proven()) check = Localization::Get("EditorProven");
    SetLabel(Widget("Status/Check"), check);
}

// Fills the panel's rows from the check's list. The rows are those the scene has: with 8 rows and
// 3 problems, rows 0 to 2 are shown and the others hidden, and problems beyond the last row are
// just part of the count in the title.
void LevelEditor::RefreshCheckPanel() {
    engine::GameObject* panel = Widget("CheckPanel");
    if (!panel) return;
    const auto& problems = Session::Doc.check();
    panel->setActive(Session::Open && showCheck_);
    SetLabel(panel->find("Title"), problems.empty() ? Localization::Get("EditorNoProblems")
                                                    : Localization::Get("EditorProblems", {std::to_string(problems.size())}));
    engine::GameObject* list = panel->find("List");
    for (size_t i = 0; list && i < list->childCount(); ++i) {
        engine::GameObject* line = list->child(i);
        line->setActive(i < problems.size());
        if (i >= problems.size()) continue;
        const GridPos at = Session::Doc.cellOf(problems[i]);
        // A problem of the whole level has no cell to name, so it is shown without a place.
        SetLabel(line->find("Text"), LevelDocument::AtACell(problems[i])
                                         ? Localization::Get("EditorProblemAt", {std::to_string(at.x), std::to_string(at.y), problems[i].Shown()})
                                         : problems[i].Shown());
    }
}
