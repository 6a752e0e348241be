/*
 * Builds the level workshop's scene from code: a camera and light, the level background, the grid
 * that shows the level, and one canvas holding the bar, palette, status line, check panel, list of
 * levels and dialogs. registerEditorScene hands buildEditor to the engine, and buildEditor calls
 * the other builders in an order that also stacks the panels, later ones over earlier ones. The
 * widgets hold no editing logic: a press looks up LevelEditor, WorkshopList, NameEntry or
 * AskDialog at that moment and calls one method on it. Those components and the builders here
 * share the objects' names, so renaming a child means checking who finds it by name.
 */
#include "content/scenes/EditorScene.h"

#include <string>

#include "content/cells/EditorCells.h"
#include "content/scenes/LevelBackground.h"
#include "content/scenes/SaveProblemNotice.h"
#include "content/ui/EditorIcons.h"
#include "content/ui/Icons.h"
#include "content/ui/Widgets.h"
#include "engine/anim/Light.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/editor/EditorDialogs.h"
#include "game/editor/EditorGrid.h"
#include "game/editor/EditorSession.h"
#include "game/editor/GridInput.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/WorkshopList.h"
#include "game/lang/Localization.h"
#include "game/level/CubeControl.h"
#include "game/level/DroppedLevel.h"
#include "game/level/LevelFile.h"
#include "game/levelctl/LevelController.h"
#include "game/scenery/SceneryMaterials.h"
#include "game/sound/AudioController.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using Tool = EditorSession::Tool;

const Vec4 kBarColour{0.08f, 0.06f, 0.045f, 0.92f};
const Vec4 kPanelColour{0.12f, 0.09f, 0.06f, 0.94f};
const Vec4 kDimColour{0.f, 0.f, 0.f, 0.6f};
const Vec4 kFieldColour{0.93f, 0.9f, 0.82f, 1.f};
const Vec4 kWarnColour{1.f, 0.55f, 0.45f, 1.f};
const Vec4 kEarth{0.1f, 0.08f, 0.07f, 1.f};

// The layout at the canvas's reference size (1280 x 720).
constexpr float kBarHeight = 76.f;
constexpr float kButton = 58.f;
// Distance from one bar button's left edge to the next: 62 less the button's 58 leaves a gap of 4,
// and kGroupGap widens it to 20 between groups.
constexpr float kStep = 62.f;
constexpr float kGroupGap = 16.f;
constexpr float kPaletteWidth = 286.f;
constexpr float kStatusHeight = 40.f;
constexpr float kPaletteButton = 54.f;

// Which keys the workshop's buttons answer to; a dialog's keys outrank those behind it.
constexpr int kDialogPriority = 3;
constexpr int kBackPriority = 2;

// The editor's behaviour is looked up when a button is pressed, so no button keeps a pointer.
std::function<void()> onEditor(void (LevelEditor::*action)()) {
    // Captures the member pointer by value and tests the shared LevelEditor reference at each
    // press, so a press with no editor present does nothing. It fits actions without arguments;
    // SetTool, ZoomBy, SetCode and ShowProblem take one and so have their own lambdas with the
    // same test.
    return [action] {
        if (LevelEditor* e = LevelEditor::_LevelEditor.get()) (e->*action)();
    };
}

// The counterpart of onEditor for the list of levels, which has no shared reference to go through:
// the button remembers the list's object and finds its WorkshopList when pressed. `f` is copied
// into the closure, so a local lambda or table entry may be passed.
template <class F>
std::function<void()> onList(GameObject* levels, F f) {
    engine::Ref<GameObject> keep(levels);
    // Both steps can come up empty, the object or its component, and in either case the press is
    // dropped.
    return [keep, f] {
        GameObject* o = keep.get();
        if (auto* l = o ? o->getComponent<WorkshopList>() : nullptr) f(*l);
    };
}

// A rectangle from anchorMin to anchorMax of its parent, its corners moved by offsetMin (lower
// left) and offsetMax (upper right), as a stretched layout has it.
Place between(Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin, Vec2 offsetMax) {
    // With a centred pivot, a stretched rectangle is given by its size relative to the anchors and
    // the shift of its centre. The palette passes (0, 40) and (286, -76): size (286, -116), centre
    // shift (143, -18). On a 720-high canvas that is 604 high around y = 342, from 40 above the
    // bottom to 76 below the top.
    const Vec2 size = offsetMax - offsetMin;
    return {anchorMin, anchorMax, {0.5f, 0.5f}, offsetMin + size * 0.5f, size};
}

// Offsets count from the parent's upper left corner with y upwards, so moving down takes a
// negative y.
Place topLeft(float x, float y, Vec2 size) { return pinned({.anchor = point::kTopLeft, .offset = {x, y}, .size = size}); }
Place centred(Vec2 at, Vec2 size) { return pinned({.anchor = point::kCentre, .offset = at, .size = size}); }

// A square picture button on the bar, `x` from the left edge. It is centred in the bar's height:
// (76 - 58) / 2 = 9 units below the top. The picture child is named "Icon", a name the season
// button relies on when it renames it.
engine::Button* iconButton(const std::string& name, GameObject* parent, float x, const char* picture, std::function<void()> click) {
    engine::Button* b = makeButton(name, parent, topLeft(x, -(kBarHeight - kButton) * 0.5f, {kButton, kButton}), kButtonColour, "", std::move(click));
    makeIcon("Icon", b->gameObject(), pinned({.anchor = point::kCentre, .size = {44.f, 44.f}}), picture);
    return b;
}

void buildCamera() {
    // The camera object also carries the sound: it is tagged with AudioController's own camera tag
    // and holds the AudioSource beside the controller.
    auto* camera = GameObject::create("Main Camera");
    camera->setTag(AudioController::kCameraTag);
    camera->addComponent<engine::AudioSource>();
    camera->addComponent<AudioController>();
    camera->addComponent<engine::Camera>()->clearColor = kEarth;

    auto* sun = GameObject::create("DirLight");
    // The light's direction slopes down, a little to the right and into the scene, so surfaces
    // facing the camera are lit at an angle rather than flat on.
    sun->setRotation(engine::lookRotation({0.3f, -0.8f, 0.5f}));
    auto* light = sun->addComponent<engine::Light>();
    light->setType(engine::Light::Type::Directional);
    light->setIntensity(0.85f);
}

// The bar along the top: the tools, undo and redo, the size, the season and the view, then
// check, play, save and close.
void buildBar(GameObject* root) {
    // Stretched across the full width with its lower edge 76 below the top. The buttons are
    // children of the root, not of this picture, and are created after it so that they lie over
    // it.
    makePicture("Bar", root, between(point::kTopLeft, point::kTopRight, {0.f, -kBarHeight}, {0.f, 0.f}), kBarColour);
    float x = 10.f;
    // Returns the current x and then moves on, so the order of the calls is the order on the bar.
    // `group` widens the gap after the button it is passed for, not before it: Fill sits at 134
    // and passes true, so Undo starts at 134 + 62 + 16 = 212.
    auto next = [&x](bool group = false) {
        const float at = x;
        x += kStep + (group ? kGroupGap : 0.f);
        return at;
    };
    // The groups "Tools" and "Size" fill the root, so their buttons use the same x coordinates as
    // those placed directly on the root.
    GameObject* tools = makeRect("Tools", root, fill());
    iconButton("Paint", tools, next(), icon::kToolPaint, [] {
        if (LevelEditor* e = LevelEditor::_LevelEditor.get()) e->SetTool(Tool::Paint);
    });
    iconButton("Rect", tools, next(), icon::kToolRect, [] {
        if (LevelEditor* e = LevelEditor::_LevelEditor.get()) e->SetTool(Tool::Rect);
    });
    iconButton("Fill", tools, next(true), icon::kToolFill, [] {
        if (LevelEditor* e = LevelEditor::_LevelEditor.get()) e->SetTool(Tool::Fill);
    });
    iconButton("Undo", root, next(), icon::kUndo, onEditor(&LevelEditor::Undo));
    iconButton("Redo", root, next(true), icon::kRedo, onEditor(&LevelEditor::Redo));
    GameObject* size = makeRect("Size", root, fill());
    iconButton("AddColumn", size, next(), icon::kAddColumn, onEditor(&LevelEditor::AddColumn));
    iconButton("RemoveColumn", size, next(), icon::kRemoveColumn, onEditor(&LevelEditor::RemoveColumn));
    iconButton("AddRow", size, next(), icon::kAddRow, onEditor(&LevelEditor::AddRow));
    iconButton("RemoveRow", size, next(true), icon::kRemoveRow, onEditor(&LevelEditor::RemoveRow));
    engine::Button* season = iconButton("Season", root, next(true), icon::kSummer, onEditor(&LevelEditor::ToggleSeason));
    // Frees the name "Icon" and gives the two season pictures names of their own. They occupy the
    // same 44-unit square in the button.
    season->gameObject()->find("Icon")->setName("Summer");
    makeIcon("Winter", season->gameObject(), pinned({.anchor = point::kCentre, .size = {44.f, 44.f}}), icon::kWinter);
    iconButton("Fit", root, next(), icon::kFit, onEditor(&LevelEditor::FitView));
    iconButton("ZoomIn", root, next(), icon::kZoomIn, [] {
        if (LevelEditor* e = LevelEditor::_LevelEditor.get()) e->ZoomBy(LevelEditor::kZoomStep);
    });
    iconButton("ZoomOut", root, next(true), icon::kZoomOut, [] {
        // The reciprocal of the zoom-in factor, so one press of each brings the scale back to
        // where it was, limits aside.
        if (LevelEditor* e = LevelEditor::_LevelEditor.get()) e->ZoomBy(1.f / LevelEditor::kZoomStep);
    });
    iconButton("Check", root, next(), icon::kCheck, onEditor(&LevelEditor::Check));
    engine::Button* play = iconButton("Play", root, next(), icon::kPlay, onEditor(&LevelEditor::Play));
    play->gameObject()->getComponent<engine::Image>()->setColor({0.24f, 0.58f, 0.2f, 1.f});
    // The key sign hangs from the button's lower edge: the button ends 67 below the screen's top,
    // and 16 more puts the sign at 83, past the bar's foot at 76. The check panel starts at 104 to
    // leave room for it.
    addKeys(play, {{engine::Key::F5}, {0.5f, 0.f}, {0.f, -16.f}});
    // The last button counted from the left, from 1020 to 1078. Close is pinned to the right edge
    // and starts at 1212 on a canvas 1280 wide, so two more steps of 62 would fit between them.
    iconButton("Save", root, next(), icon::kSave, onEditor(&LevelEditor::Save));
    engine::Button* close = makeButton("Close", root, pinned({.anchor = point::kTopRight, .offset = {-10.f, -(kBarHeight - kButton) * 0.5f}, .size = {kButton, kButton}}),
                                       {0.6f, 0.16f, 0.12f, 1.f}, "", onEditor(&LevelEditor::Close));
    makeIcon("Icon", close->gameObject(), pinned({.anchor = point::kCentre, .size = {40.f, 40.f}}), icon::kClose);
    addKeys(close, {{engine::Key::Escape}, {0.5f, 0.f}, {0.f, -16.f}, kBackPriority});
}

// The palette: a button for each cell code and one for an open cell, each with its look and name.
void buildPalette(GameObject* root) {
    // Lies between the status line and the bar, so its height follows the canvas: 604 units at the
    // reference height of 720.
    GameObject* palette = makePicture("Palette", root, between(point::kBottomLeft, point::kTopLeft, {0.f, kStatusHeight}, {kPaletteWidth, -kBarHeight}),
                                      kPanelColour)->gameObject();
    // The order here is the order in the palette, left to right and then down. The 19 codes fill
    // ten rows of two, the tenth row half full.
    std::u32string codes = U" DAGSNXZTLFPMCYJIEB";
    // The season being edited (the scene's own season is set only as the editor wakes).
    const std::string folder = EditorSession::Winter ? kWinterFolder : "";
    for (size_t i = 0; i < codes.size(); ++i) {
        const char32_t code = codes[i];
        // Columns start at 8 and 147, and rows are 60 apart. The last code, i = 18, sits in row 9
        // at y = -548 and ends at -602, just inside the 604 units available. A twentieth code
        // still fits beside it; a twenty-first would need a new row and run out of the panel.
        const float x = 8.f + static_cast<float>(i % 2) * 139.f, y = -8.f - static_cast<float>(i / 2) * (kPaletteButton + 6.f);
        // A space would make a poor object name and text key, so the open cell gets "Blank" and
        // "CellBlank"; the others use their code, as "D" and "CellD".
        const std::string name = code == U' ' ? "Blank" : CharToUtf8(code);
        engine::Button* b = makeButton(name, palette, topLeft(x, y, {134.f, kPaletteButton}), kButtonColour, "", [code] {
            if (LevelEditor* e = LevelEditor::_LevelEditor.get()) e->SetCode(code);
        });
        // Created without a picture name, because the look comes from paletteLook, which picks it
        // by cell code and season folder.
        engine::Image* look = makeIcon("Look", b->gameObject(), pinned({.anchor = point::kLeft, .offset = {4.f, 0.f}, .size = {42.f, 42.f}}), "");
        look->setPicture(paletteLook(code, folder));
        const std::string key = code == U' ' ? "CellBlank" : "Cell" + name;
        engine::Text* label = makeLabel("Name", b->gameObject(), pinned({.anchor = point::kLeft, .offset = {50.f, 0.f}, .size = {82.f, 52.f}}),
                                        Localization::Get(key), 15);
        label->setAlignment(engine::TextAnchor::MiddleLeft);
    }
}

// The foot of the screen: the level's name, whether it has unsaved changes, its size, the cell
// under the cursor and what the check says there; a message takes the whole line for a while.
void buildStatus(GameObject* root) {
    GameObject* status = makePicture("Status", root, between(point::kBottomLeft, point::kBottomRight, {0.f, 0.f}, {0.f, kStatusHeight}),
                                     kBarColour)->gameObject();
    // The message line covers the same strip as the separate parts made below, so the two are not
    // readable at the same time. Its right end stops 60 short of the edge to clear the "Proven"
    // icon, which reaches 46 in from there.
    engine::Text* text = makeLabel("Text", status, between(point::kBottomLeft, point::kTopRight, {14.f, 0.f}, {-60.f, 0.f}), "", 19);
    text->setAlignment(engine::TextAnchor::MiddleLeft);
    float x = 14.f;
    // Each part is 10 narrower than its column, which keeps neighbours apart. The columns start at
    // 14, 174, 334 and 424, and x ends at 714, where the "Check" text begins and takes the
    // remaining width.
    for (auto [name, width] : {std::pair{"Name", 160.f}, std::pair{"Unsaved", 160.f}, std::pair{"Size", 90.f}, std::pair{"Cell", 290.f}}) {
        engine::Text* part = makeLabel(name, status, pinned({.anchor = point::kLeft, .offset = {x, 0.f}, .size = {width - 10.f, kStatusHeight}}), "", 19);
        part->setAlignment(engine::TextAnchor::MiddleLeft);
        x += width;
    }
    status->find("Unsaved")->getComponent<engine::Text>()->setColor({1.f, 0.82f, 0.3f, 1.f});
    engine::Text* check = makeLabel("Check", status, between(point::kBottomLeft, point::kTopRight, {x, 0.f}, {-60.f, 0.f}), "", 19);
    check->setAlignment(engine::TextAnchor::MiddleLeft);
    engine::Image* proven = makeIcon("Proven", status, pinned({.anchor = point::kRight, .offset = {-12.f, 0.f}, .size = {34.f, 34.f}}), icon::kProven);
    proven->gameObject()->setActive(false);
}

// The check's panel (below the bar's key signs, at the right; the editor moves it to the grid's
// left when it would hide the cell it tells of): its problems, each at its cell, and a row kept
// for what a check may offer.
void buildCheckPanel(GameObject* root) {
    GameObject* panel = makePicture("CheckPanel", root, pinned({.anchor = point::kTopRight, .offset = {-LevelEditor::kCheckPanelGap, -kBarHeight - 28.f}, .size = {440.f, 360.f}}),
                                    kPanelColour)->gameObject();
    engine::Text* title = makeLabel("Title", panel, topLeft(14.f, -8.f, {412.f, 34.f}), "", 22);
    title->setAlignment(engine::TextAnchor::MiddleLeft);
    title->setColor({1.f, 0.82f, 0.3f, 1.f});
    GameObject* list = makeRect("List", panel, topLeft(8.f, -46.f, {424.f, 260.f}));
    // One line per problem the editor can list, each remembering its own index for ShowProblem. At
    // 23 units a line the list's 260 hold eleven (10 * 23 + 22 = 252). A twelfth would end 321
    // below the panel's top and overlap the "Actions" row, which starts at 308, so raising
    // kListedProblems beyond that means changing this layout.
    for (size_t i = 0; i < LevelEditor::kListedProblems; ++i) {
        engine::Button* line = makeButton("Line" + std::to_string(i), list, topLeft(0.f, -static_cast<float>(i) * 23.f, {424.f, 22.f}),
                                          {0.2f, 0.08f, 0.06f, 0.6f}, "", [i] {
                                              if (LevelEditor* e = LevelEditor::_LevelEditor.get()) e->ShowProblem(i);
                                          });
        engine::Text* t = makeLabel("Text", line->gameObject(), fill(), "", 15);
        t->setAlignment(engine::TextAnchor::MiddleLeft);
        t->setColor(kWarnColour);
    }
    // Left empty here; it only reserves the place at the panel's foot.
    makeRect("Actions", panel, pinned({.anchor = point::kBottom, .offset = {0.f, 8.f}, .size = {424.f, 44.f}}));
    panel->setActive(false);
}

// Returns the full-screen veil, not the box. The dialog's component goes on the veil and the veil
// is what gets switched on and off, so the dimming comes and goes with the dialog; callers reach
// the panel through find("Box").
GameObject* dialogBox(const char* name, GameObject* root, Vec2 size) {
    GameObject* veil = makePicture(name, root, fill(), kDimColour)->gameObject();
    GameObject* box = makePicture("Box", veil, centred({0.f, 0.f}, size), kPanelColour)->gameObject();
    (void)box;
    return veil;
}

engine::Button* textButton(const char* name, GameObject* parent, const Place& place, const Vec4& colour, std::function<void()> click) {
    // The caption is a single space, a placeholder for a text set later. The next line uses the
    // "Label" child without a null check, so makeButton has to have made one.
    engine::Button* b = makeButton(name, parent, place, colour, " ", std::move(click));
    b->gameObject()->find("Label")->getComponent<engine::Text>()->setFontSize(24);
    return b;
}

void buildNameDialog(GameObject* root) {
    GameObject* veil = dialogBox("Name", root, {680.f, 320.f});
    GameObject* box = veil->find("Box");
    auto* entry = veil->addComponent<NameEntry>();
    // The two buttons' closures outlive this function, so they hold a reference that is tested at
    // each press instead of a raw pointer.
    engine::Ref<NameEntry> ref(entry);
    makeLabel("Title", box, pinned({.anchor = point::kTop, .offset = {0.f, -20.f}, .size = {620.f, 50.f}}), "", 28);
    GameObject* field = makePicture("Field", box, pinned({.anchor = point::kTop, .offset = {0.f, -84.f}, .size = {600.f, 64.f}}), kFieldColour)->gameObject();
    // Inset by 14 at both ends, which leaves 572 of the field's 600. The caret starts at the same
    // 14, the place where an empty text begins.
    engine::Text* typed = makeLabel("Text", field, between(point::kBottomLeft, point::kTopRight, {14.f, 0.f}, {-14.f, 0.f}), "", 30);
    typed->setAlignment(engine::TextAnchor::MiddleLeft);
    typed->setColor({0.1f, 0.08f, 0.06f, 1.f});
    // The caret after what was typed (NameEntry places it).
    makePicture("Caret", field, pinned({.anchor = point::kLeft, .offset = {14.f, 0.f}, .size = {3.f, 40.f}}), {0.1f, 0.08f, 0.06f, 1.f})
        ->setRaycastTarget(false);
    engine::Text* message = makeLabel("Message", box, pinned({.anchor = point::kTop, .offset = {0.f, -160.f}, .size = {620.f, 60.f}}), "", 20);
    message->setColor(kWarnColour);
    engine::Button* ok = textButton("OK", box, pinned({.anchor = point::kBottom, .offset = {-110.f, 22.f}, .size = {190.f, 60.f}}),
                                    {0.24f, 0.58f, 0.2f, 1.f}, [ref] {
                                        if (NameEntry* n = ref.get()) n->Ok();
                                    });
    // Enter is also the key of the list's "Edit" button, which has no raised priority, and Escape
    // that of the two Close buttons at kBackPriority. With kDialogPriority an open dialog gets
    // both keys first.
    addKeys(ok, {{engine::Key::Enter}, {0.5f, 0.f}, {0.f, -14.f}, kDialogPriority});
    engine::Button* cancel = textButton("Cancel", box, pinned({.anchor = point::kBottom, .offset = {110.f, 22.f}, .size = {190.f, 60.f}}),
                                        kButtonColour, [ref] {
                                            if (NameEntry* n = ref.get()) n->Cancel();
                                        });
    addKeys(cancel, {{engine::Key::Escape}, {0.5f, 0.f}, {0.f, -14.f}, kDialogPriority});
    // Switched off once it is complete, so the scene opens without this veil over it.
    veil->setActive(false);
}

void buildAskDialog(GameObject* root) {
    GameObject* veil = dialogBox("Ask", root, {720.f, 280.f});
    GameObject* box = veil->find("Box");
    auto* ask = veil->addComponent<AskDialog>();
    engine::Ref<AskDialog> ref(ask);
    makeLabel("Text", box, pinned({.anchor = point::kTop, .offset = {0.f, -24.f}, .size = {660.f, 130.f}}), "", 26);
    // `which` is the answer's number as AskDialog::Choose receives it: 0 for Yes, 1 for No, 2 for
    // Cancel. The outer lambda borrows its surroundings by reference and is used only inside this
    // function; the inner one stays with the button and so copies what it needs.
    auto answer = [&](const char* name, float x, const Vec4& colour, int which) {
        return textButton(name, box, pinned({.anchor = point::kBottom, .offset = {x, 24.f}, .size = {200.f, 60.f}}), colour, [ref, which] {
            if (AskDialog* a = ref.get()) a->Choose(which);
        });
    };
    addKeys(answer("Yes", -220.f, {0.24f, 0.58f, 0.2f, 1.f}, 0), {{engine::Key::Enter}, {0.5f, 0.f}, {0.f, -14.f}, kDialogPriority});
    // No has no key of its own, so it takes a deliberate press; Enter answers Yes and Escape
    // cancels.
    answer("No", 0.f, {0.6f, 0.16f, 0.12f, 1.f}, 1);
    addKeys(answer("Cancel", 220.f, kButtonColour, 2), {{engine::Key::Escape}, {0.5f, 0.f}, {0.f, -14.f}, kDialogPriority});
    veil->setActive(false);
}

// The list of levels: the player's own and the shipped ones, a page at a time.
void buildLevels(GameObject* root) {
    GameObject* levels = makePicture("Levels", root, fill(), {0.f, 0.f, 0.f, 0.5f})->gameObject();
    // Sits on the panel's root object, the one the onList closures look it up on. Unlike the two
    // dialogs, this panel is not switched off at the end of its builder.
    levels->addComponent<WorkshopList>();
    makePicture("Box", levels, centred({0.f, 0.f}, {1160.f, 680.f}), kPanelColour);
    engine::Text* title = makeLabel("Title", levels, centred({-250.f, 300.f}, {600.f, 56.f}), "", 40);
    title->setColor({1.f, 0.82f, 0.3f, 1.f});
    title->setAlignment(engine::TextAnchor::MiddleLeft);
    auto tab = [&](const char* name, float x, bool shipped) {
        engine::Button* b = textButton(name, levels, centred({x, 300.f}, {200.f, 52.f}), kButtonColour,
                                       onList(levels, [shipped](WorkshopList& l) { l.ShowShipped(shipped); }));
        b->gameObject()->find("Label")->getComponent<engine::Text>()->setText(Localization::Get(shipped ? "EditorShippedTab" : "EditorMineTab"));
    };
    tab("Mine", 230.f, false);
    tab("Shipped", 440.f, true);

    GameObject* list = makeRect("List", levels, centred({0.f, 30.f}, {1100.f, 450.f}));
    // Six rows at a step of 75 take 5 * 75 + 70 = 445 of the list's 450 units.
    constexpr int kRows = 6;
    for (int i = 0; i < kRows; ++i) {
        engine::Button* row = makeButton("Row" + std::to_string(i), list, topLeft(0.f, -static_cast<float>(i) * 75.f, {1100.f, 70.f}),
                                         {0.22f, 0.17f, 0.12f, 1.f}, "",
                                         onList(levels, [i](WorkshopList& l) { l.Choose(static_cast<size_t>(i)); }));
        // The columns within a row's 1100 units do not overlap: picture 10 to 110, name 130 to
        // 650, size 660 to 830, gold 840 to 950, and the proven mark, placed from the right, 960
        // to 1090.
        GameObject* r = row->gameObject();
        // Pivoted at its centre, unlike the other columns, so the offset of 60 is the picture's
        // middle and not its left edge.
        makeIcon("Picture", r, pinned({.anchor = point::kLeft, .offset = {60.f, 0.f}, .size = {100.f, 60.f}, .pivot = point::kCentre}), "");
        engine::Text* name = makeLabel("Name", r, pinned({.anchor = point::kLeft, .offset = {130.f, 0.f}, .size = {520.f, 60.f}}), "", 28);
        name->setAlignment(engine::TextAnchor::MiddleLeft);
        engine::Text* size = makeLabel("Size", r, pinned({.anchor = point::kLeft, .offset = {660.f, 0.f}, .size = {170.f, 60.f}}), "", 24);
        size->setAlignment(engine::TextAnchor::MiddleLeft);
        GameObject* gold = makeRect("Gold", r, pinned({.anchor = point::kLeft, .offset = {840.f, 0.f}, .size = {110.f, 60.f}}));
        makeIcon("Icon", gold, pinned({.anchor = point::kLeft, .size = {44.f, 44.f}}), icon::kGoldCount);
        engine::Text* count = makeLabel("Text", gold, pinned({.anchor = point::kLeft, .offset = {50.f, 0.f}, .size = {60.f, 60.f}}), "", 26);
        count->setAlignment(engine::TextAnchor::MiddleLeft);
        GameObject* proven = makeRect("Proven", r, pinned({.anchor = point::kRight, .offset = {-10.f, 0.f}, .size = {130.f, 60.f}}));
        makeIcon("Icon", proven, pinned({.anchor = point::kLeft, .size = {44.f, 44.f}}), icon::kProven);
        engine::Text* mark = makeLabel("Text", proven, pinned({.anchor = point::kLeft, .offset = {48.f, 0.f}, .size = {84.f, 60.f}}),
                                       Localization::Get("EditorProvenShort"), 20);
        mark->setAlignment(engine::TextAnchor::MiddleLeft);
        mark->setColor({1.f, 0.82f, 0.3f, 1.f});
    }
    // The text is set already, so showing the notice takes no more than switching the object on.
    engine::Text* empty = makeLabel("Empty", levels, centred({0.f, 120.f}, {900.f, 120.f}), Localization::Get("EditorNoLevels"), 26);
    empty->gameObject()->setActive(false);
    makeLabel("Message", levels, centred({0.f, -238.f}, {1000.f, 30.f}), "", 20)->setColor(kWarnColour);

    auto small = [&](const char* name, float x, const char* picture, auto f) {
        engine::Button* b = makeButton(name, levels, centred({x, -200.f}, {56.f, 44.f}), kButtonColour, "", onList(levels, f));
        makeIcon("Icon", b->gameObject(), pinned({.anchor = point::kCentre, .size = {36.f, 36.f}}), picture);
    };
    // The paging buttons borrow the undo and redo pictures as their arrows; the argument is the
    // number of pages to move.
    small("Prev", -80.f, icon::kUndo, [](WorkshopList& l) { l.Page(-1); });
    small("Next", 80.f, icon::kRedo, [](WorkshopList& l) { l.Page(1); });
    makeLabel("Page", levels, centred({0.f, -200.f}, {100.f, 44.f}), "", 24);

    // The names serve three purposes: the object's name, the tail of the text key and the test for
    // special colours and keys below. Changing one therefore changes the text looked up too.
    const std::pair<const char*, std::function<void(WorkshopList&)>> actions[] = {
        {"New", [](WorkshopList& l) { l.New(); }},           {"Edit", [](WorkshopList& l) { l.Edit(); }},
        {"Play", [](WorkshopList& l) { l.Play(); }},         {"Duplicate", [](WorkshopList& l) { l.Duplicate(); }},
        {"Rename", [](WorkshopList& l) { l.Rename(); }},     {"Delete", [](WorkshopList& l) { l.Delete(); }},
        {"Close", [](WorkshopList& l) { l.Close(); }},
    };
    // Centres of seven buttons 160 apart, from -480 to 480, symmetrical about the middle. With a
    // width of 150 they reach 555 to each side, within the box's 580; an eighth would not fit.
    float x = -480.f;
    for (const auto& [name, f] : actions) {
        // Compared as std::string, since comparing two `const char*` would compare addresses and
        // not the text.
        const bool close = std::string(name) == "Close";
        engine::Button* b = textButton(name, levels, centred({x, -290.f}, {150.f, 58.f}),
                                       close ? Vec4(0.6f, 0.16f, 0.12f, 1.f) : std::string(name) == "Play" ? Vec4(0.24f, 0.58f, 0.2f, 1.f) : kButtonColour,
                                       onList(levels, f));
        // Delete says what the question's answer says.
        const std::string key = std::string(name) == "Delete" ? "EditorDelete" : std::string("EditorList") + name;
        // "New" gives the key "EditorListNew", and so on for the rest apart from Delete.
        b->gameObject()->find("Label")->getComponent<engine::Text>()->setText(Localization::Get(key));
        if (close) addKeys(b, {{engine::Key::Escape}, {0.5f, 1.f}, {0.f, 14.f}, kBackPriority});
        // Edit and Delete take their keys without a raised priority, so a dialog open over the
        // list keeps Enter for itself.
        if (std::string(name) == "Edit") addKeys(b, {{engine::Key::Enter}, {0.5f, 1.f}, {0.f, 14.f}});
        if (std::string(name) == "Delete") addKeys(b, {{engine::Key::Delete}, {0.5f, 1.f}, {0.f, 14.f}});
        x += 160.f;
    }
}

void buildEditor(engine::Scene&) {
    // The workshop's pictures are painted when it is first opened, not at every start.
    registerEditorIcons();
    buildCamera();
    buildLevelBackground(false);
    auto* gridObject = GameObject::create("EditorGrid");
    auto* grid = gridObject->addComponent<EditorGrid>();

    GameObject* root = makeScreenCanvas("Editor", 0);
    // The bar and the palette take the whole reference layout: on a narrower screen (4:3) it
    // shrinks to fit rather than push the bar's last buttons under the Close button.
    root->getComponent<engine::Canvas>()->setScreenMatch(engine::Canvas::ScreenMatch::Expand);
    // Added before the panels exist, and its grid is assigned just after, so whatever LevelEditor
    // does while being added can count on neither.
    auto* editor = root->addComponent<LevelEditor>();
    editor->grid = grid;
    // The grid's own widget first, under every panel: the presses on the level's view.
    engine::Image* area = makePicture("GridArea", root, fill(), Vec4(0.f));
    // The picture is fully transparent and there just to give GridInput a full-screen area to
    // receive presses.
    area->gameObject()->addComponent<GridInput>();
    buildBar(root);
    buildPalette(root);
    buildStatus(root);
    buildCheckPanel(root);
    // From here on the order matters for what covers what: the list lies over the editor's panels,
    // the two dialogs over the list, and the save notice over them.
    buildLevels(root);
    buildAskDialog(root);
    buildNameDialog(root);
    buildSaveProblemNotice(root);
    // Tells DroppedLevel to come back to this scene.
    root->addComponent<DroppedLevel>()->returnScene = LevelController::kEditorScene;
}

}  // namespace

// Makes the scene known to the engine without building it; buildEditor is passed as a function to
// be called later. The edit icon and the cell templates are registered at once, whereas the
// workshop's other pictures wait for buildEditor.
void registerEditorScene(engine::Engine& engine) {
    registerEditIcon();
    registerEditorCellTemplates();
    engine.registerScene(LevelController::kEditorSceneName, LevelController::kEditorScene, buildEditor);
}

}  // namespace content
