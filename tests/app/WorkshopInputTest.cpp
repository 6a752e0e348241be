// The level workshop's editor under the hands of a player, in-process: the mouse on the grid
// (left paints, right erases, a drag paints along its way), the wheel and the keys zoom, the
// arrows move the cursor and Space paints, Ctrl+Z and Ctrl+Y walk the history, a close with
// changes asks first, the name dialog types and takes characters back, the palette holds a
// button with a look (of the season being edited) and a name for every cell code, and the check
// panel leaves the cell it tells of in sight; the workshop fits a 16:10 or 4:3 screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "InProcessGame.h"
#include "app/Options.h"
#include "app/Session.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/editor/EditorDialogs.h"
#include "game/editor/EditorGrid.h"
#include "game/editor/EditorSession.h"
#include "game/editor/LevelEditor.h"
#include "game/level/CubeControl.h"
#include "game/level/LevelFile.h"
#include "game/levelctl/LevelController.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Input;
using engine::Key;

class Workshop : public rig::InProcessGame {
public:
    explicit Workshop(const std::string& file, int width = 1280, int height = 720) {
        app::Options o;
        o.headless = true;
        o.dataDir = dir.path();
        o.edit = file.empty() ? "" : dir.file(file);
        o.width = width;
        o.height = height;
        begin(o, [](std::string_view, const std::vector<engine::TraceField>&) {});
        // Without a file: the workshop's list, as the main menu's button opens it.
        if (file.empty()) engine().loadSceneNow(LevelController::kEditorScene);
        frames(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().runFrame(1.0 / 60.0);
    }
    LevelEditor& editor() { return *LevelEditor::_LevelEditor.get(); }
    EditorGrid& grid() { return *editor().grid.get(); }
    char32_t at(int c, int r) const { return EditorSession::Doc.at(c, r); }
    void pointer(int id, engine::PointerPhase phase, engine::Vec2 at) {
        engine::PointerEvent p;
        p.pointer = id;
        p.phase = phase;
        p.position = at;
        Input::pointer(p);
    }
    engine::Vec2 cell(int c, int r) { return grid().ScreenOf({c, r}); }
    engine::Rect rectOf(const std::string& path) { return find(path)->getComponent<engine::RectTransform>()->screenRect(); }
    // Whether the cell and its frame are on the screen beside the palette and clear of the
    // check panel.
    bool inSight(GridPos c) {
        const engine::Vec2 p = cell(c.x, c.y);
        const float half = std::abs(cell(c.x + 1, c.y).x - p.x) * 0.6f;
        const engine::Rect panel = rectOf("Editor/CheckPanel");
        const bool covered = p.x + half > panel.min.x && p.x - half < panel.max().x && p.y + half > panel.min.y &&
                             p.y - half < panel.max().y;
        return !covered && p.x - half >= rectOf("Editor/Palette").max().x && p.x + half <= engine::Screen::width() &&
               p.y - half >= 0.f && p.y + half <= engine::Screen::height();
    }
    void tap(Key k) {
        Input::pressKey(k);
        frames(2);
    }
    testing_support::TempDir dir;
};

TEST(WorkshopInput, TheMousePaintsWithTheLeftButtonAndErasesWithTheRight) {
    Workshop w("m.txt");
    EditorSession::Code = U'G';
    // A press on a cell and a drag over three more paint them, one step of the history.
    w.pointer(0, engine::PointerPhase::Down, w.cell(2, 2));
    w.frames(1);
    for (int c = 3; c <= 5; ++c) {
        w.pointer(0, engine::PointerPhase::Drag, w.cell(c, 2));
        w.frames(1);
    }
    w.pointer(0, engine::PointerPhase::Up, w.cell(5, 2));
    w.frames(1);
    for (int c = 2; c <= 5; ++c) EXPECT_EQ(w.at(c, 2), U'G') << c;
    EXPECT_EQ(EditorSession::Doc.historySize(), 1u);
    // The right button erases with the same tool; a button never takes it.
    w.pointer(engine::kSecondaryPointer, engine::PointerPhase::Down, w.cell(4, 2));
    w.frames(1);
    w.pointer(engine::kSecondaryPointer, engine::PointerPhase::Up, w.cell(4, 2));
    w.frames(1);
    EXPECT_EQ(w.at(4, 2), LevelDocument::kBlank);
    const engine::Vec2 undo = w.find("Editor/Undo")->getComponent<engine::RectTransform>()->screenRect().center();
    w.pointer(engine::kSecondaryPointer, engine::PointerPhase::Down, undo);
    w.frames(1);
    w.pointer(engine::kSecondaryPointer, engine::PointerPhase::Up, undo);
    w.frames(1);
    EXPECT_EQ(w.at(4, 2), LevelDocument::kBlank) << "the right button pressed Undo";
    // The left button does press it.
    w.pointer(0, engine::PointerPhase::Down, undo);
    w.frames(1);
    w.pointer(0, engine::PointerPhase::Up, undo);
    w.frames(1);
    EXPECT_EQ(w.at(4, 2), U'G');
}

TEST(WorkshopInput, TheWheelAndPlusAndMinusZoomTheView) {
    Workshop w("z.txt");
    const float start = EditorSession::ViewDistance;
    const engine::Vec2 over = w.cell(6, 3);
    Input::wheel(2.f, over);
    w.frames(1);
    EXPECT_LT(EditorSession::ViewDistance, start);
    // Zoomed about the pointer: the cell under it stays under it.
    const engine::Vec2 after = w.cell(6, 3);
    EXPECT_NEAR(after.x, over.x, 1.f);
    EXPECT_NEAR(after.y, over.y, 1.f);
    const float in = EditorSession::ViewDistance;
    w.tap(Key::Minus);
    EXPECT_GT(EditorSession::ViewDistance, in);
    // Over a panel the wheel leaves the view alone.
    const float now = EditorSession::ViewDistance;
    Input::wheel(3.f, w.find("Editor/Palette")->getComponent<engine::RectTransform>()->screenRect().center());
    w.frames(1);
    EXPECT_EQ(EditorSession::ViewDistance, now);
    // Zoomed out fully a 99 x 99 level fits.
    for (int i = 0; i < 40; ++i) w.tap(Key::Minus);
    EXPECT_EQ(EditorSession::ViewDistance, EditorGrid::kFarthest);
}

TEST(WorkshopInput, TheArrowsMoveTheCursorSpacePaintsAndCtrlZUndoes) {
    Workshop w("k.txt");
    EditorSession::Code = U'L';
    ASSERT_EQ(EditorSession::Cursor, (GridPos{1, 1}));
    w.tap(Key::Right);
    w.tap(Key::Down);
    EXPECT_EQ(EditorSession::Cursor, (GridPos{2, 2}));
    w.tap(Key::Space);
    EXPECT_EQ(w.at(2, 2), U'L');
    // Space held paints along the way the arrows go.
    Input::keyDown(Key::Space);
    w.frames(1);
    w.tap(Key::Right);
    w.tap(Key::Right);
    Input::keyUp(Key::Space);
    w.frames(1);
    EXPECT_EQ(w.at(3, 2), U'L');
    EXPECT_EQ(w.at(4, 2), U'L');
    // The cursor stops at the level's edge.
    for (int i = 0; i < 20; ++i) w.tap(Key::Left);
    EXPECT_EQ(EditorSession::Cursor.x, 0);
    // Ctrl+Z twice undoes the stroke and the cell; Ctrl+Y and Ctrl+Shift+Z redo.
    Input::keyDown(Key::Ctrl);
    w.tap(Key::Z);
    w.tap(Key::Z);
    EXPECT_EQ(w.at(2, 2), U'D');
    w.tap(Key::Y);
    EXPECT_EQ(w.at(2, 2), U'L');
    Input::keyDown(Key::Shift);
    w.tap(Key::Z);
    Input::keyUp(Key::Shift);
    Input::keyUp(Key::Ctrl);
    w.frames(1);
    EXPECT_EQ(w.at(3, 2), U'L');
    // Delete erases the cursor's cell.
    w.tap(Key::Delete);
    EXPECT_EQ(w.at(0, 2), LevelDocument::kBlank);
}

TEST(WorkshopInput, ClosingWithChangesAsksFirst) {
    Workshop w("c.txt");
    EditorSession::Code = U'G';
    EXPECT_TRUE(LevelEditor::ScriptCell(5, 5));
    ASSERT_TRUE(w.click("Editor/Close"));
    w.frames(1);
    ASSERT_TRUE(w.shown("Editor/Ask"));
    EXPECT_TRUE(EditorSession::Open);
    // Escape is the dialog's Cancel: the level stays open with its change.
    w.tap(Key::Escape);
    EXPECT_FALSE(w.shown("Editor/Ask"));
    EXPECT_TRUE(EditorSession::Open);
    EXPECT_EQ(w.at(5, 5), U'G');
    ASSERT_TRUE(w.click("Editor/Close"));
    w.frames(1);
    ASSERT_TRUE(w.click("Editor/Ask/Box/No"));  // discard
    w.frames(1);
    EXPECT_FALSE(EditorSession::Open);
    EXPECT_TRUE(w.shown("Editor/Levels"));
    EXPECT_FALSE(std::filesystem::exists(w.dir.file("c.txt")));
}

TEST(WorkshopInput, TheNameDialogTypesAndTakesWholeCharactersBack) {
    Workshop w("");
    ASSERT_TRUE(w.shown("Editor/Levels"));
    ASSERT_TRUE(w.click("Editor/Levels/New"));
    w.frames(1);
    ASSERT_TRUE(w.click("Editor/Save"));
    w.frames(1);
    ASSERT_TRUE(w.shown("Editor/Name"));
    auto* names = w.find("Editor/Name")->getComponent<NameEntry>();
    Input::typeText("Höhle");
    w.frames(1);
    EXPECT_EQ(names->typed(), "Höhle");
    w.tap(Key::Backspace);
    w.tap(Key::Backspace);
    w.tap(Key::Backspace);
    EXPECT_EQ(names->typed(), "Hö");
    // Keys that are the editor's do nothing while it is open.
    const GridPos cursor = EditorSession::Cursor;
    w.tap(Key::Right);
    EXPECT_EQ(EditorSession::Cursor, cursor);
    w.tap(Key::Enter);
    EXPECT_FALSE(w.shown("Editor/Name"));
    EXPECT_TRUE(std::filesystem::exists(w.dir.path() + "/levels/Hö.txt"));
}

TEST(WorkshopInput, ThePaletteHasALookAndANameForEveryCellCode) {
    Workshop w("p.txt");
    for (int32_t k = 0; k < CubeControl::kCubeKinds; ++k) {
        const std::string code = CharToUtf8(CubeControl::LetterOf(static_cast<CubeControl::Cubes>(k)));
        engine::GameObject* b = w.find("Editor/Palette/" + code);
        ASSERT_TRUE(b) << code;
        auto* look = b->find("Look")->getComponent<engine::Image>();
        ASSERT_TRUE(look->picture()) << code;
        EXPECT_FALSE(b->find("Name")->getComponent<engine::Text>()->text().empty()) << code;
        ASSERT_TRUE(w.click("Editor/Palette/" + code));
        w.frames(1);
        EXPECT_EQ(EditorSession::Code, CubeControl::LetterOf(static_cast<CubeControl::Cubes>(k)));
    }
    ASSERT_TRUE(w.find("Editor/Palette/Blank"));
    // Every cell of the level has its picture in the view, and a 14 x 8 level has 14 x 8 of them
    // (the open row's sky needs none).
    EXPECT_EQ(w.grid().cellObjects(), 14 * 8);
}

// The check panel stands clear of the cell it tells of: on a wide screen it moves to the other
// side of the grid, on a narrower one the view also brings the cell beside it.
TEST(WorkshopInput, TheCheckPanelLeavesTheCellItTellsOfInSight) {
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1280, 800}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        Workshop w("c.txt", width, height);
        EditorSession::Code = U'D';
        ASSERT_TRUE(LevelEditor::ScriptCell(13, 2));  // earth in the right column of the stone frame
        ASSERT_TRUE(LevelEditor::ScriptCell(0, 5));   // and in the left one
        w.frames(1);
        ASSERT_TRUE(w.click("Editor/Check"));
        w.frames(2);
        ASSERT_TRUE(w.shown("Editor/CheckPanel"));
        // The first problem with a cell of its own, not the whole level's missing gold.
        EXPECT_EQ(EditorSession::Cursor.x, 13);
        EXPECT_EQ(EditorSession::Cursor.y, 2);
        EXPECT_TRUE(w.inSight({13, 2}));
        EXPECT_TRUE(w.editor().CheckPanelLeft());
        // The other one, from the panel's list.
        const auto& problems = EditorSession::Doc.check();
        const auto left = std::find_if(problems.begin(), problems.end(), [](const LevelProblem& p) {
            return LevelDocument::AtACell(p) && EditorSession::Doc.cellOf(p).x == 0;
        });
        ASSERT_NE(left, problems.end());
        ASSERT_TRUE(w.click("Editor/CheckPanel/List/Line" + std::to_string(left - problems.begin())));
        w.frames(2);
        EXPECT_EQ(EditorSession::Cursor.x, 0);
        EXPECT_EQ(EditorSession::Cursor.y, 5);
        EXPECT_TRUE(w.inSight({0, 5}));
        // The arrows keep the cursor in sight too.
        for (int i = 0; i < 13; ++i) w.tap(Key::Right);
        EXPECT_EQ(EditorSession::Cursor.x, 13);
        EXPECT_TRUE(w.inSight(EditorSession::Cursor));
    }
}

// The whole bar, the palette and the list of levels fit on a 16:10 or 4:3 screen as on a 16:9 one.
TEST(WorkshopInput, TheWorkshopFitsOnNarrowerScreens) {
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1280, 800}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        {
            Workshop w("f.txt", width, height);
            EXPECT_LE(w.rectOf("Editor/Save").max().x, w.rectOf("Editor/Close").min.x);
            EXPECT_GE(w.rectOf("Editor/Palette/B").min.y, w.rectOf("Editor/Status").max().y);
        }
        Workshop list("", width, height);
        ASSERT_TRUE(list.shown("Editor/Levels"));
        const engine::Rect box = list.rectOf("Editor/Levels/Box");
        EXPECT_GE(box.min.x, 0.f);
        EXPECT_LE(box.max().x, static_cast<float>(width));
    }
}

// A problem of the whole level has no cell: showing it leaves the cursor and the view alone.
TEST(WorkshopInput, AProblemOfTheWholeLevelMovesNeitherTheCursorNorTheView) {
    Workshop w("g.txt");  // a new level, whose one problem is that it has no gold
    ASSERT_EQ(EditorSession::Doc.check().size(), 1u);
    ASSERT_FALSE(LevelDocument::AtACell(EditorSession::Doc.check()[0]));
    w.tap(Key::Right);
    w.tap(Key::Right);
    w.tap(Key::Down);
    const GridPos cursor = EditorSession::Cursor;
    const float x = EditorSession::ViewX, y = EditorSession::ViewY, d = EditorSession::ViewDistance;
    for (const char* press : {"Editor/Check", "Editor/CheckPanel/List/Line0"}) {
        SCOPED_TRACE(press);
        ASSERT_TRUE(w.click(press));
        w.frames(2);
        EXPECT_TRUE(w.shown("Editor/CheckPanel"));
        EXPECT_TRUE(EditorSession::Cursor == cursor);
        EXPECT_EQ(EditorSession::ViewX, x);
        EXPECT_EQ(EditorSession::ViewY, y);
        EXPECT_EQ(EditorSession::ViewDistance, d);
    }
    // The level's corners stay on the screen, the last column too.
    EXPECT_TRUE(w.inSight({0, 7}));
    EXPECT_TRUE(w.inSight({13, 7}));
}

// The palette shows the looks of the season being edited.
TEST(WorkshopInput, ThePaletteWearsTheSeasonBeingEdited) {
    Workshop w("s.txt");
    auto winter = [&](const std::string& code) {
        return w.find("Editor/Palette/" + code + "/Look")->getComponent<engine::Image>()->picture()->name.find("/Winter") !=
               std::string::npos;
    };
    for (bool on : {true, false}) {
        ASSERT_TRUE(w.click("Editor/Season"));
        w.frames(3);
        ASSERT_EQ(EditorSession::Winter, on);
        for (const char* code : {"A", "D", "Blank"}) EXPECT_EQ(winter(code), on) << code;
    }
}

}  // namespace
