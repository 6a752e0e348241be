#include "content/scenes/LevelScene.h"

#include "content/player/PlayerContent.h"
#include "content/scenes/LevelBackground.h"
#include "content/scenes/LevelProblemNotice.h"
#include "content/scenes/LevelTip.h"
#include "content/scenes/PanelLooks.h"
#include "content/scenes/SaveProblemNotice.h"
#include "content/scenes/TitleBoardLook.h"
#include "content/ui/Icons.h"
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
#include "game/level/DroppedLevel.h"
#include "game/level/LevelGenerator.h"
#include "game/level/PlayedLevel.h"
#include "game/lang/Localization.h"
#include "game/levelctl/HintStrip.h"
#include "game/levelctl/LevelController.h"
#include "game/levelctl/LevelHints.h"
#include "game/player/CameraController.h"
#include "game/player/MouseSteer.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using State = LevelController::MenuState;

const Vec4 kPanelColour{0.12f, 0.09f, 0.06f, 0.97f};
const Vec4 kCurtainColour{0.05f, 0.04f, 0.03f, 1.f};
// From the camera the spot reaches past the level's plane and covers some nine cells across.
constexpr float kSpotRange = 16.f;
constexpr float kSpotAngle = 50.f;
// The level menu panel: its buttons stand in the middle, and the margin on their left is wide
// enough for the widest key hint ("Enter") with room on both of its sides, the hint centred in it.
constexpr float kMenuWidth = 520.f;
constexpr float kMenuButtonWidth = 300.f;
constexpr float kMenuHintOffset = -(kMenuWidth - kMenuButtonWidth) / 4.f;
// The advert's word on the revive button: its size, and the room it gets beyond a rough guess
// of its width, so that a long word ("РЕКЛАМА", "ANÚNCIO") stays whole on one line.
constexpr int kAdLabelSize = 26;
constexpr float kAdLabelRoom = 1.15f;
// The hint button's word, beside its lamp.
constexpr int kHintLabelSize = 30;

// The back key (Escape, a controller's Back) goes to the first of these that is on screen: the
// notice of a level that cannot be played, then pause or resume, then the menu's exit.
constexpr int kNoticePriority = 3;
constexpr int kBackPriority = 2;
constexpr int kExitPriority = 1;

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

// The moves of a hint, under the level label, when a level starts with one (HintStrip): the
// lamp of the hint button, then a picture and a count for each move.
void buildHintStrip(GameObject* play) {
    constexpr float kStep = 88.f, kMargin = 12.f;
    const float width = kMargin * 2 + kStep * (LevelHints::kShownSteps + 1);
    GameObject* holder = makeRect("Hints", play, pinned({.anchor = point::kTop, .offset = {0, -92}, .size = {width, 96}}));
    auto* strip = holder->addComponent<HintStrip>();
    strip->margin = kMargin;
    strip->step = kStep;
    engine::Image* row = makePicture("Row", holder, fill(), kPlateColour);
    row->setRaycastTarget(false);
    strip->row = row->gameObject();
    auto place = [&](int i) {
        return pinned({.anchor = point::kLeft, .offset = {kMargin + kStep * static_cast<float>(i), 0}, .size = {80, 80}});
    };
    makeIcon("Lamp", row->gameObject(), place(0), icon::kHint);
    for (int i = 0; i < LevelHints::kShownSteps; ++i) {
        GameObject* slot = makeRect("Move" + std::to_string(i), row->gameObject(), place(i + 1));
        engine::Image* picture = makeIcon("Picture", slot, pinned({.anchor = point::kCentre, .size = {64, 64}}), icon::kHintRight);
        engine::Text* count = makeLabel("Count", slot, pinned({.anchor = point::kBottomRight, .size = {40, 34}}), "", 28);
        count->setColor(kPlateAccent);
        strip->slots.push_back({slot, picture, count});
    }
}

// The play screen's labels and pause button; the player's controls are added beside them.
GameObject* buildPlayScreen(GameObject* canvas) {
    GameObject* play = makeRect(LevelController::kPlayScreenChild, canvas, fill());
    // Behind every widget of the play screen, the level itself takes the mouse: held down there
    // it walks the character.
    engine::Image* steer = makePicture("MouseSteer", play, fill(), {0.f, 0.f, 0.f, 0.f});
    steer->gameObject()->addComponent<MouseSteer>();
    // The gold still to find: a nugget, the count, and the words under it.
    GameObject* gold = makePicture(LevelController::kGoldChild, play, pinned({.anchor = point::kTopLeft, .offset = {20, -20}, .size = {250, 70}}),
                                   {0.05f, 0.04f, 0.03f, 0.6f})->gameObject();
    makeIcon("Nugget", gold, pinned({.anchor = point::kLeft, .offset = {6, 0}, .size = {58, 58}}), icon::kGold);
    engine::Text* count = makeLabel(LevelController::kGoldLabelChild, gold, pinned({.anchor = point::kTopLeft, .offset = {70, -2}, .size = {144, 42}}), "0", 36);
    count->setColor({1.f, 0.84f, 0.3f, 1.f});
    count->setAlignment(engine::TextAnchor::MiddleLeft);
    engine::Text* caption = makeLabel("GoldCaption", gold, pinned({.anchor = point::kBottomLeft, .offset = {70, 4}, .size = {176, 26}}), "", 19);
    caption->setAlignment(engine::TextAnchor::MiddleLeft);
    // The level label sits on a plate of its own, so it reads over whatever passes behind it.
    engine::Image* plate = makePicture(LevelController::kContextMenuChild, play, pinned({.anchor = point::kTop, .offset = {0, -20}, .size = {320, 60}}),
                                       {0.05f, 0.04f, 0.03f, 0.55f});
    plate->setRaycastTarget(false);
    GameObject* context = plate->gameObject();
    makeLabel("LevelLabel", context, fill(), "", 32);
    engine::Button* pause = makeButton("Pause", play, pinned({.anchor = point::kTopRight, .offset = {-20, -20}, .size = {80, 80}}), kButtonColour,
                                       "", menuButton(State::Pause));
    makeIcon("Icon", pause->gameObject(), fill(), icon::kPause);
    buildHintStrip(play);
    if (PlayedLevel::kind != PlayedLevel::Kind::TestPlay) {
        addKeys(pause, {{engine::Key::Escape}, {0.f, 0.5f}, {-50.f, 0.f}, kBackPriority});
        return play;
    }
    // A test play: the back key (and this button beside the pause) goes back to the workshop.
    engine::Button* back = makeButton("Back", play, pinned({.anchor = point::kTopRight, .offset = {-120, -20}, .size = {80, 80}}),
                                      kButtonColour, "", menuButton(State::Exit));
    makeIcon("Icon", back->gameObject(), fill(), icon::kEdit);
    addKeys(back, {{engine::Key::Escape}, {0.f, 0.5f}, {-50.f, 0.f}, kBackPriority});
    return play;
}

// The tip of the first levels, in place of the level label, and the words under the gold count.
// A press of dig, bomb or switch is the player acting: the tip goes soon after.
constexpr float kTipLeft = 290.f;   // clear of the gold count
constexpr float kTipRight = 190.f;  // clear of the pause button and its key hint
void buildTip(GameObject* play) {
    // In the top row of the screen, between the gold count and the pause button, where the level
    // label stands: the camera keeps the player below that row, so the tip never covers it.
    engine::Image* plate = makePicture("Tip", play, Place{.anchorMin = point::kTopLeft, .anchorMax = point::kTopRight, .pivot = point::kTop,
                                                          .position = {(kTipLeft - kTipRight) * 0.5f, -20.f}, .size = {-(kTipLeft + kTipRight), 80.f}},
                                       {0.05f, 0.04f, 0.03f, LevelTip::kPlateAlpha});
    plate->setRaycastTarget(false);
    engine::Text* text = makeLabel("Text", plate->gameObject(), Place{.anchorMin = point::kBottomLeft, .anchorMax = point::kTopRight, .pivot = point::kCentre,
                                                                      .position = {0.f, 0.f}, .size = {-24.f, -8.f}},
                                   "", 25);
    text->setColor(kPlateAccent);
    auto* tip = play->addComponent<LevelTip>();
    tip->plate = plate->gameObject();
    tip->text = text;
    tip->levelLabel = play->find(LevelController::kContextMenuChild);
    tip->goldCaption = play->find(std::string(LevelController::kGoldChild) + "/GoldCaption")->getComponent<engine::Text>();
    engine::Ref<LevelTip> ref(tip);
    for (const char* button : {"Kopai", "BombButton", "BombButton/SwitchWeapon"}) {
        if (GameObject* b = play->find(button)) {
            b->getComponent<engine::Button>()->onClick.addListener([ref] {
                if (LevelTip* t = ref.get()) t->acted();
            });
        }
    }
    plate->gameObject()->setActive(false);
}

struct MenuPanel {
    GameObject* panel;
    GameObject* header;
    GameObject *exit, *resume, *raise, *hint, *regame, *next;
};

// A veil over the level behind a menu or a notice, so they read at once; it takes no clicks.
GameObject* buildDim(const char* name, GameObject* canvas) {
    engine::Image* dim = makePicture(name, canvas, fill(), {0.f, 0.f, 0.f, 0.55f});
    dim->setRaycastTarget(false);
    dim->gameObject()->setActive(false);
    return dim->gameObject();
}

MenuPanel buildMenuPanel(GameObject* canvas) {
    MenuPanel m{};
    GameObject* dim = buildDim("MenuDim", canvas);
    auto* panelImage = makePicture("MenuButtoms", canvas, pinned({.anchor = point::kCentre, .offset = {0, 2000}, .size = {kMenuWidth, 560}}),
                                   kPanelColour);
    m.panel = panelImage->gameObject();
    auto* anim = m.panel->addComponent<engine::Animator>();
    anim->setController(menuPanelAnimation());
    anim->setUpdateMode(engine::Animator::UpdateMode::RealTime);
    m.panel->addComponent<MenuPanelLook>()->dim = dim;
    m.header = makeLabel("Header", m.panel, pinned({.anchor = point::kTop, .offset = {0, -20}, .size = {400, 70}}), "", 44)->gameObject();
    // Each button carries a picture that says what it does; none needs a word.
    auto button = [&](const char* name, const char* picture, State s) {
        engine::Button* b = makeButton(name, m.panel, pinned({.anchor = point::kTop, .size = {kMenuButtonWidth, 76}}), kButtonColour,
                                       "", menuButton(s));
        makeIcon("Icon", b->gameObject(), pinned({.anchor = point::kCentre, .size = {60, 60}}), picture);
        return b->gameObject();
    };
    m.resume = button("Resume", icon::kResume, State::Resume);
    m.next = button("NextLevel", icon::kNextLevel, State::NextLevel);
    m.raise = button("Raise", icon::kRaise, State::Raise);
    m.regame = button("Regame", icon::kRegame, State::Regame);
    m.exit = button("Exit", icon::kExit, State::Exit);
    // The revive costs an advert, and says so: the heart, then a screen playing one, then the
    // word for an advert in the player's language; the three are centred on the button as one
    // row, as wide as that word needs.
    const std::string adWord = Localization::Get("AdLabel");
    constexpr float kIcon = 56.f, kGap = 8.f;
    const float word = engine::Text::roughWidth(adWord, kAdLabelSize) * kAdLabelRoom;
    const float left = -(kIcon + kGap + kIcon + kGap + word) / 2.f;
    if (auto* heart = m.raise->find("Icon")) heart->getComponent<engine::RectTransform>()->setAnchoredPosition({left + kIcon / 2.f, 0});
    makeIcon("Advert", m.raise, pinned({.anchor = point::kCentre, .offset = {left + kIcon * 1.5f + kGap, 0}, .size = {kIcon, kIcon}}),
             icon::kAdvert);
    engine::Text* ad = makeLabel("AdLabel", m.raise,
                                 pinned({.anchor = point::kCentre, .offset = {left + 2.f * (kIcon + kGap), 0}, .size = {word, kIcon}, .pivot = point::kLeft}),
                                 adWord, kAdLabelSize);
    ad->setAlignment(engine::TextAnchor::MiddleLeft);
    ad->setColor({1.f, 0.84f, 0.3f, 1.f});
    // The hint, offered after two losses: the lamp and the word.
    engine::Button* hint = makeButton("Hint", m.panel, pinned({.anchor = point::kTop, .size = {kMenuButtonWidth, 76}}), kButtonColour, "",
                                      [] {
                                          if (LevelController* c = LevelController::_LevelController.get()) c->AskHint();
                                      });
    m.hint = hint->gameObject();
    {
        // The lamp and the word, centred on the button as one row, as wide as the word needs.
        const std::string hintWord = Localization::Get("Hint");
        constexpr float kLamp = 60.f, kGap = 12.f;
        const float word = engine::Text::roughWidth(hintWord, kHintLabelSize) * kAdLabelRoom;
        const float left = -(kLamp + kGap + word) / 2.f;
        makeIcon("Icon", m.hint, pinned({.anchor = point::kCentre, .offset = {left + kLamp / 2.f, 0}, .size = {kLamp, kLamp}}), icon::kHint);
        engine::Text* label = makeLabel("Label", m.hint,
                                        pinned({.anchor = point::kCentre, .offset = {left + kLamp + kGap, 0}, .size = {word, kLamp}, .pivot = point::kLeft}),
                                        hintWord, kHintLabelSize);
        label->setAlignment(engine::TextAnchor::MiddleLeft);
    }
    m.hint->setActive(false);
    auto* stack = m.panel->addComponent<MenuStack>();
    stack->buttons = {m.resume, m.next, m.raise, m.hint, m.regame, m.exit};
    // Keys of the menu: the back key resumes a paused game and otherwise leaves for the main
    // menu; Enter (a controller's A) takes the way forward. Q (X) leaves from the pause menu
    // too; in the loss menu X is the revive's, which outranks the exit there.
    using engine::Key;
    const engine::Vec2 side{0.f, 0.5f}, out{kMenuHintOffset, 0.f};
    addKeys(m.resume->getComponent<engine::Button>(), {{Key::Escape, Key::Enter, Key::PadA}, side, out, kBackPriority});
    addKeys(m.next->getComponent<engine::Button>(), {{Key::Enter, Key::N, Key::PadA}, side, out});
    addKeys(m.raise->getComponent<engine::Button>(), {{Key::V, Key::PadX}, side, out, kBackPriority});
    addKeys(m.regame->getComponent<engine::Button>(), {{Key::R, Key::PadY}, side, out});
    addKeys(m.exit->getComponent<engine::Button>(), {{Key::Escape, Key::Q, Key::PadX}, side, out, kExitPriority});
    return m;
}

// Hidden unless the level file cannot be played; then it says why and leads back to the menu.
void buildProblemNotice(GameObject* canvas, GameObject* controller, GameObject* play) {
    GameObject* dim = buildDim("LoadProblemDim", canvas);
    auto* panel = makePicture("LoadProblem", canvas, pinned({.anchor = point::kCentre, .size = {900, 300}}),
                              kPanelColour)->gameObject();
    engine::Text* text = makeLabel("Text", panel, pinned({.anchor = point::kTop, .offset = {0, -20}, .size = {860, 180}}), "", 28);
    engine::Button* back = makeButton("Back", panel, pinned({.anchor = point::kBottom, .offset = {0, 30}, .size = {300, 76}}), kButtonColour,
                                      "", [] {
                                          engine::loadScene(PlayedLevel::Custom() ? PlayedLevel::ReturnScene : LevelController::kMainMenuScene);
                                      });
    makeIcon("Icon", back->gameObject(), pinned({.anchor = point::kCentre, .size = {60, 60}}), icon::kExit);
    addKeys(back, {{engine::Key::Escape, engine::Key::Enter, engine::Key::PadA}, {0.f, 0.5f}, {-50.f, 0.f}, kNoticePriority});
    panel->setActive(false);
    auto* notice = controller->addComponent<LevelProblemNotice>();
    notice->label = text;
    notice->playControls = play;
    notice->dim = dim;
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

// The title board stands in the open air above the start of the level; it fades out before it
// would meet the play screen's widgets along the top of the screen.
GameObject* buildBillBoard(GameObject* play) {
    auto* board = GameObject::create("BillBoard");
    board->setPosition({4.f, 1.3f, 0.6f});
    GameObject* boardCanvas = GameObject::create("Canvas", board);
    // Wide enough for the title on one line: the text wraps only between words.
    boardCanvas->addComponent<engine::RectTransform>()->setSizeDelta({7.f, 1.2f});
    boardCanvas->addComponent<engine::Canvas>()->setRenderMode(engine::Canvas::RenderMode::WorldSpace);
    engine::Text* title = makeLabel("Title", boardCanvas, fill(), "", 1);
    auto* look = boardCanvas->addComponent<TitleBoardLook>();
    look->title = title;
    look->board = boardCanvas->getComponent<engine::RectTransform>();
    for (const char* name : {LevelController::kContextMenuChild, LevelController::kGoldChild, "Pause", "Tip"}) {
        if (GameObject* widget = play->find(name)) look->keepClear.push_back(widget->getComponent<engine::RectTransform>());
    }
    return board;
}

void buildLevel(engine::Scene&) {
    // A level played from its text starts as a fresh run would, so its recording replays it.
    if (PlayedLevel::Custom()) PlayedLevel::StartAfresh();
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
    buildTip(play);
    // The camera keeps the player's cell below the widgets along the top of the screen.
    if (auto* follow = engine::findWithTag("MainCamera")->getComponent<CameraController>()) {
        for (const char* name : {LevelController::kContextMenuChild, LevelController::kGoldChild, "Pause", "Tip"}) {
            if (GameObject* widget = play->find(name)) follow->keepBelow.push_back(widget->getComponent<engine::RectTransform>());
        }
    }
    MenuPanel menu = buildMenuPanel(canvas);
    // The menus walked with the keys; Enter presses the highlighted button, at first the way on
    // (resume, the next level; after a loss, playing again). Made before the curtain, which
    // covers its frame as it covers the menu.
    std::vector<engine::Ref<GameObject>> first{menu.resume, menu.next, menu.regame};
    addFocus(canvas, {menu.panel}, [first] {
        std::vector<GameObject*> out;
        for (const auto& r : first) out.push_back(r.get());
        return out;
    }, true);
    GameObject* curtain = buildCurtain(canvas);
    GameObject* board = buildBillBoard(play);
    buildLevelBackground();

    auto* controllerObject = GameObject::create("LevelController");
    auto* c = controllerObject->addComponent<LevelController>();
    c->MenuButtoms = menu.panel;
    c->MenuHeader = menu.header;
    c->ExitButtom = menu.exit;
    c->ResumeButtom = menu.resume;
    c->RaiseButtom = menu.raise;
    c->HintButtom = menu.hint;
    c->RegameButtom = menu.regame;
    c->NextLevelButtom = menu.next;
    c->PlayButtoms = play;
    c->Zastavka = curtain;
    c->BillBoard = board;
    controllerObject->addComponent<AdsWithoutReward>();
    controllerObject->addComponent<Ads>();
    buildProblemNotice(canvas, controllerObject, play);
    buildSaveProblemNotice(canvas);
    controllerObject->addComponent<DroppedLevel>()->returnScene = LevelController::kMainMenuScene;
}

}  // namespace

void registerLevelScene(engine::Engine& engine) {
    engine.registerScene(LevelController::kLevelSceneName, LevelController::kLevelScene, buildLevel);
}

}  // namespace content
