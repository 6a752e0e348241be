#include "content/scenes/LevelScene.h"

#include "content/player/PlayerContent.h"
#include "content/scenes/LevelBackground.h"
#include "content/scenes/LevelProblemNotice.h"
#include "content/scenes/PanelLooks.h"
#include "content/ui/Widgets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Light.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsWithoutReward.h"
#include "game/level/LevelGenerator.h"
#include "game/levelctl/LevelController.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using State = LevelController::MenuState;

const Vec4 kPanelColour{0.12f, 0.09f, 0.06f, 0.92f};
const Vec4 kButtonColour{0.55f, 0.38f, 0.16f, 1.f};
const Vec4 kCurtainColour{0.05f, 0.04f, 0.03f, 1.f};
// From the camera the spot reaches past the level's plane and covers some nine cells across.
constexpr float kSpotRange = 16.f;
constexpr float kSpotAngle = 50.f;

// The controller is looked up when a button is pressed, so a button never keeps a pointer to it.
std::function<void()> menuButton(State s) {
    return [s] {
        if (LevelController* c = LevelController::_LevelController.get()) c->MenuButtom(static_cast<int32_t>(s));
    };
}

GameObject* buildLights() {
    auto* sun = GameObject::create("DirLight");
    sun->setTag("DirLight");
    sun->setRotation(engine::lookRotation({0.3f, -0.8f, 0.5f}));
    auto* light = sun->addComponent<engine::Light>();
    light->setType(engine::Light::Type::Directional);
    light->setIntensity(LevelController::MaxLight);

    // The spot is the lamp of deep rows: it rides on the camera and lights what it sees.
    auto* spotObject = GameObject::create("MySpot", engine::findWithTag("MainCamera"));
    spotObject->setTag("MySpot");
    auto* spot = spotObject->addComponent<engine::Light>();
    spot->setType(engine::Light::Type::Spot);
    spot->setRange(kSpotRange);
    spot->setSpotAngle(kSpotAngle);
    spot->setIntensity(1.2f);
    spot->setEnabled(false);
    return sun;
}

// The play screen's labels and pause button; the player's controls are added beside them.
GameObject* buildPlayScreen(GameObject* canvas) {
    GameObject* play = makeRect("PlayButtoms", canvas, fill());
    GameObject* gold = makePicture("Gold", play, {{0, 1}, {0, 1}, {0, 1}, {20, -20}, {150, 60}},
                                   {0.9f, 0.75f, 0.1f, 0.8f})->gameObject();
    makeLabel("NeedGold", gold, fill(), "0", 36);
    GameObject* context = makeRect("ContextMenu", play, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {320, 60}});
    makeLabel("LevelLabel", context, fill(), "", 32);
    makeButton("Pause", play, {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {80, 80}}, kButtonColour, "II",
               menuButton(State::Pause));
    return play;
}

struct MenuPanel {
    GameObject* panel;
    GameObject* header;
    GameObject *exit, *resume, *raise, *regame, *next;
};

MenuPanel buildMenuPanel(GameObject* canvas) {
    MenuPanel m{};
    auto* panelImage = makePicture("MenuButtoms", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2000}, {520, 560}},
                                   kPanelColour);
    m.panel = panelImage->gameObject();
    auto* anim = m.panel->addComponent<engine::Animator>();
    anim->setController(menuPanelAnimation());
    anim->setUpdateMode(engine::Animator::UpdateMode::RealTime);
    m.panel->addComponent<MenuPanelLook>();
    m.header = makeLabel("Header", m.panel, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {480, 70}}, "", 44)->gameObject();
    auto button = [&](const char* name, const char* caption, float y, State s) {
        return makeButton(name, m.panel, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, y}, {360, 70}}, kButtonColour, caption,
                          menuButton(s))
            ->gameObject();
    };
    m.resume = button("Resume", ">", -110, State::Resume);
    m.raise = button("Raise", "+", -110, State::Raise);
    m.next = button("NextLevel", ">>", -200, State::NextLevel);
    m.regame = button("Regame", "<<", -290, State::Regame);
    m.exit = button("Exit", "x", -380, State::Exit);
    return m;
}

// Hidden unless the level file cannot be played; then it says why and leads back to the menu.
void buildProblemNotice(GameObject* canvas, GameObject* controller) {
    auto* panel = makePicture("LoadProblem", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 300}},
                              kPanelColour)->gameObject();
    engine::Text* text = makeLabel("Text", panel, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {860, 180}}, "", 28);
    makeButton("Back", panel, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {300, 70}}, kButtonColour, "x",
               [] { engine::loadScene(LevelController::kMainMenuScene); });
    panel->setActive(false);
    controller->addComponent<LevelProblemNotice>()->label = text;
}

GameObject* buildCurtain(GameObject* canvas) {
    auto* image = makePicture("Zastavka", canvas, fill(), kCurtainColour);
    image->setRaycastTarget(false);
    GameObject* curtain = image->gameObject();
    auto* anim = curtain->addComponent<engine::Animator>();
    anim->setController(curtainAnimation());
    anim->setUpdateMode(engine::Animator::UpdateMode::RealTime);
    curtain->addComponent<CurtainLook>();
    return curtain;
}

// The title board stands in the open air above the start of the level.
GameObject* buildBillBoard() {
    auto* board = GameObject::create("BillBoard");
    board->setPosition({4.f, 1.6f, 0.6f});
    GameObject* boardCanvas = GameObject::create("Canvas", board);
    boardCanvas->addComponent<engine::RectTransform>()->setSizeDelta({4.f, 1.f});
    boardCanvas->addComponent<engine::Canvas>()->setRenderMode(engine::Canvas::RenderMode::WorldSpace);
    makeLabel("Title", boardCanvas, fill(), "", 1);
    return board;
}

void buildLevel(engine::Scene&) {
    // Creation order matters: the grid object comes first, so the chosen character is on
    // before any other object's creation step looks for the player.
    auto* grid = GameObject::create("Grid");
    auto* generator = grid->addComponent<LevelGenerator>();
    GameObject* chars = GameObject::create("CharParent", grid);
    buildCharacters(chars);
    generator->CharParent = chars;
    buildMyMines();
    buildLevelCamera();
    buildLights();
    GameObject* canvas = makeScreenCanvas("Canvas", 0);
    canvas->setTag("Canvas");
    GameObject* play = buildPlayScreen(canvas);
    buildPlayControls(play);
    MenuPanel menu = buildMenuPanel(canvas);
    GameObject* curtain = buildCurtain(canvas);
    GameObject* board = buildBillBoard();
    buildLevelBackground();

    auto* controllerObject = GameObject::create("LevelController");
    auto* c = controllerObject->addComponent<LevelController>();
    c->MenuButtoms = menu.panel;
    c->MenuHeader = menu.header;
    c->ExitButtom = menu.exit;
    c->ResumeButtom = menu.resume;
    c->RaiseButtom = menu.raise;
    c->RegameButtom = menu.regame;
    c->NextLevelButtom = menu.next;
    c->PlayButtoms = play;
    c->Zastavka = curtain;
    c->BillBoard = board;
    controllerObject->addComponent<AdsWithoutReward>();
    controllerObject->addComponent<Ads>();
    buildProblemNotice(canvas, controllerObject);
}

}  // namespace

void registerLevelScene(engine::Engine& engine) { engine.registerScene("LevelS", 2, buildLevel); }

void registerMainMenuStandIn(engine::Engine& engine) {
    engine.registerScene("StartMenu", 1, [](engine::Scene&) {
        GameObject* canvas = makeScreenCanvas("Canvas", 0);
        makeLabel("Title", canvas, {{0.5f, 0.7f}, {0.5f, 0.7f}, {0.5f, 0.5f}, {0, 0}, {600, 100}}, "Grubdelve", 64);
        makeButton("Play", canvas, {{0.5f, 0.4f}, {0.5f, 0.4f}, {0.5f, 0.5f}, {0, 0}, {300, 90}}, kButtonColour, ">",
                   [] { engine::loadScene(LevelController::kLevelScene); });
    });
}

}  // namespace content
