#include "game/frontend/MenuController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Graphic.h"
#include "game/frontend/CharsChange.h"
#include "game/frontend/GameSettings.h"
#include "game/lang/Localization.h"
#include "game/level/PlayedLevel.h"
#include "game/level/LevelGenerator.h"
#include "game/save/GD.h"
#include "game/save/Stats.h"
#include "game/sound/AudioController.h"

engine::Ref<engine::GameObject> MenuController::bLocalization;
engine::Ref<engine::GameObject> MenuController::bQuckStart;
engine::Ref<engine::GameObject> MenuController::bReviev;
engine::Ref<engine::GameObject> MenuController::HeaderMiner;
engine::Ref<engine::GameObject> MenuController::HeaderMilitaryMiner;
engine::Ref<engine::GameObject> MenuController::HeaderMouseMiner;
engine::Ref<engine::GameObject> MenuController::myCamera;

namespace {

// The scene is expected to hold every object the menu names; a missing one is logged instead of
// bringing the menu down.
engine::GameObject* child(engine::GameObject* root, const std::string& path) {
    engine::GameObject* o = root->find(path);
    if (!o) engine::Debug::log("main menu: the menu has no " + path);
    return o;
}

void show(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

void trigger(engine::GameObject* o, const char* name) {
    if (auto* a = o ? o->getComponent<engine::Animator>() : nullptr) a->setTrigger(name);
}

AudioController* cameraSound(engine::GameObject* camera) {
    return camera ? camera->getComponent<AudioController>() : nullptr;
}

}  // namespace

void MenuController::start() {
    // The opening waits in game time; whatever way the game arrived here (a paused level, an
    // advert), the menu runs at the normal pace.
    engine::Time::setTimeScale(1.f);
    startRoutine(Load());
}

// The back key is read every frame rather than every physics step: at 60 frames a second some
// frames have no physics step, and a press that falls in one of those would be lost. With a
// panel open it closes the panel on top, as a phone's back key closes a dialog: the panel's
// close button takes the key as it takes a click; a panel without one is closed here. Only with
// no panel open does it quit.
void MenuController::update() {
    if (!engine::Input::getKeyDown(engine::Key::Escape)) return;
    if (engine::KeyShortcut::takes(engine::Key::Escape)) return;
    if (CloseTopPanel()) return;
    engine::Application::quit();
}

bool MenuController::CloseTopPanel() {
    // The panel drawn last lies on top.
    engine::GameObject* root = gameObject();
    engine::GameObject* top = nullptr;
    for (const char* name : kPanels) {
        engine::GameObject* p = root->find(name);
        if (!p || !p->activeSelf()) continue;
        if (!top || p->siblingIndex() > top->siblingIndex()) top = p;
    }
    if (!top) return false;
    const std::string name = top->name();
    if (name == "LanChanger") LocalTable(false);
    if (name == "CharChange") CharChange(false);
    if (name == "Settings") SettingsTable(false);
    return true;
}

engine::Routine MenuController::Load() {
    Stats::StatsRead();
    co_await engine::WaitForSeconds(kOpenPause);

    engine::GameObject* root = gameObject();
    InitLevels();
    bLocalization = child(root, "Language");
    bQuckStart = child(root, "QuckStart");
    bReviev = child(root, "Reviev");
    show(bReviev.get(), !GD::Reviewed && GD::OpenLevels > kReviewAfterLevels);
    HeaderMiner = child(root, "CharChange/HeaderMiner");
    HeaderMilitaryMiner = child(root, "CharChange/HeaderMilitaryMiner");
    HeaderMouseMiner = child(root, "CharChange/HeaderMinerMouse");
    myCamera = engine::findWithTag(AudioController::kCameraTag);
    // A first run has no language saved yet: it starts in the first-run language with the
    // chooser open.
    const bool firstRun = GD::Language.empty();
    Localization::InitLanguage(firstRun ? std::string(kFirstRunLanguage) : GD::Language);
    Localization::LocolizeMenu();
    if (firstRun) LocalTable(true);
    RelabelPanels();
    co_await engine::WaitForSeconds(kOpenPause);

    if (auto* chars = gameObject()->getComponent<CharsChange>()) chars->InitChar();
    if (AudioController* sound = cameraSound(myCamera.get())) sound->PlaySound("Doors", kDoorsVolume, kDoorsPriority);
    trigger(gameObject()->find("Zastavka"), "Open");
    co_await engine::WaitForSeconds(kCurtainSeconds);

    if (AudioController* sound = cameraSound(myCamera.get())) sound->PlayMusic(kMenuMusic, kMusicVolume);
    canckick = true;
}

void MenuController::InitLevels() {
    engine::GameObject* fon = child(gameObject(), "Fon");
    if (!fon) return;
    for (size_t i = 0; i < fon->childCount(); ++i) {
        fon->child(i)->setActive(static_cast<int64_t>(i) < GD::OpenLevels);
    }
}

void MenuController::StartGame(int32_t level) {
    if (!canckick) return;
    if (level == 0) level = GD::OpenLevels;
    engine::Preferences::shared().setInt(LevelGenerator::kLevelKey, level);
    PlayedLevel::Clear();  // a shipped level, by its number
    startRoutine(LoadLevel());
}

void MenuController::OpenWorkshop() {
    if (!canckick) return;
    startRoutine(LoadLevel(LevelController::kEditorSceneName));
}

engine::Routine MenuController::LoadLevel(const char* scene) {
    canckick = false;
    if (AudioController* sound = cameraSound(myCamera.get())) sound->PlaySound("Doors", kDoorsVolume, kDoorsPriority);
    trigger(gameObject()->find("Zastavka"), "Close");
    co_await engine::WaitForSeconds(kCurtainSeconds);
    engine::loadScene(scene);
}

void MenuController::LocalTable(bool status) {
    show(child(gameObject(), "LanChanger"), status);
    show(bLocalization.get(), !status);
}

void MenuController::ChangeLan(std::string lan) {
    Localization::InitLanguage(lan);
    // Every text of the menu follows the new language, the panels' too.
    RelabelPanels();
    if (auto* chars = gameObject()->getComponent<CharsChange>()) chars->InitChar();
    LocalTable(false);
}

void MenuController::SettingsTable(bool status) {
    engine::GameObject* root = gameObject();
    show(child(root, "Settings"), status);
    show(child(root, "SetButton"), !status);
    show(child(root, "QuckStart"), !status);
}

void MenuController::CharChange(bool status) {
    engine::GameObject* root = gameObject();
    show(child(root, "CharChange"), status);
    show(child(root, "Chars"), !status);
    show(child(root, "QuckStart"), !status);
}

void MenuController::RelabelPanels() {
    engine::GameObject* root = gameObject();
    // The button that opens the character choice says "choice", as the choose buttons do.
    engine::GameObject* open = root->find("CharButton");
    engine::GameObject* first = open ? open->child(0) : nullptr;
    if (auto* label = first ? first->getComponent<engine::Text>() : nullptr) label->setText(Localization::Get("Change"));
    // Under each character's header, what that character brings. The military miner's words are
    // written for some bombs and a single stick of dynamite.
    static_assert(LevelController::kMilitaryBombs > 1 && LevelController::kMilitaryDynamite == 1);
    const std::pair<const char*, std::string> explained[] = {
        {"CharChange/HeaderMiner/Explain", Localization::Get("MinerExplain")},
        {"CharChange/HeaderMilitaryMiner/Explain",
         Localization::Get("MinerMilitaryExplain", {std::to_string(LevelController::kMilitaryBombs), std::to_string(LevelController::kMilitaryDynamite)})},
        {"CharChange/HeaderMinerMouse/Explain", Localization::Get("MinerMouseExplain")},
    };
    for (const auto& [path, text] : explained) {
        engine::GameObject* o = root->find(path);
        if (auto* label = o ? o->getComponent<engine::Text>() : nullptr) label->setText(text);
    }
    engine::GameObject* workshop = root->find("Editor/Label");
    if (auto* label = workshop ? workshop->getComponent<engine::Text>() : nullptr) label->setText(Localization::Get("MenuEditor"));
    engine::GameObject* settings = root->find("Settings");
    if (auto* panel = settings ? settings->getComponent<GameSettings>() : nullptr; panel && panel->bound()) panel->Relabel();
}
