/*
 * Runs one level from its opening curtain to the scene change that ends it. start binds the
 * scene's objects into class-level references, which HowLight, InitBombCount and the helpers below
 * then read. TakeGold and the menu buttons start MenusBut, a routine that acts on one menu state
 * and waits in real time, because the menus stop the game clock. canclick and the press frame
 * decide whether a button press counts, and LeaveFor and ChekAdAndLoadLevel use sceneChangeAsked
 * to let a single scene change through.
 */
#include "game/levelctl/LevelController.h"

#include <limits>
#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Light.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Flash.h"
#include "engine/ui/Graphic.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsWithoutReward.h"
#include "game/diag/MyLogger.h"
#include "game/enemy/Enemy.h"
#include "game/level/LevelGenerator.h"
#include "game/level/PlayedLevel.h"
#include "game/lang/Localization.h"
#include "game/levelctl/LevelHints.h"
#include "game/player/CharContr.h"
#include "game/player/MyBombs.h"
#include "game/save/GD.h"
#include "game/save/Stats.h"
#include "game/sound/AudioController.h"

engine::Ref<engine::Text> LevelController::labelGoldNeed;
engine::Ref<engine::Text> LevelController::labelBombCount;
engine::Ref<engine::GameObject> LevelController::Bombs;
int32_t LevelController::GoldNeed = 0;
int32_t LevelController::numThisLevel = 0;
const float LevelController::MaxLight = 0.6f;
engine::Ref<engine::Light> LevelController::DirLight;
engine::Ref<engine::GameObject> LevelController::player;
engine::Ref<engine::GameObject> LevelController::myCamera;
engine::Ref<engine::Light> LevelController::MySpot;
engine::Ref<LevelController> LevelController::_LevelController;

namespace {

constexpr const char* kLevelKey = LevelGenerator::kLevelKey;  // the level to play

// Used for the trace only. A number outside the enum, which MenuButtom's cast lets through, gives
// "Unknown" and matches no case in MenusBut either.
const char* menuStateName(LevelController::MenuState s) {
    switch (s) {
        case LevelController::MenuState::Pause: return "Pause";
        case LevelController::MenuState::Exit: return "Exit";
        case LevelController::MenuState::Resume: return "Resume";
        case LevelController::MenuState::Raise: return "Raise";
        case LevelController::MenuState::Regame: return "Regame";
        case LevelController::MenuState::NextLevel: return "NextLevel";
        case LevelController::MenuState::Win: return "Win";
        case LevelController::MenuState::Lose: return "Lose";
    }
    return "Unknown";
}

// The scene is expected to hold every object the controller binds; a missing one is logged
// once here instead of bringing the level down.
engine::GameObject* need(engine::GameObject* o, const std::string& what) {
    if (!o) engine::Debug::log("level controller: the scene has no " + what);
    return o;
}

template <class T>
T* needComponent(engine::GameObject* o, const std::string& what) {
    if (!o) return nullptr;
    T* c = o->getComponent<T>();
    if (!c) engine::Debug::log("level controller: " + what + " has no such component");
    return c;
}

void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->setActive(on);
}

void trigger(const engine::Ref<engine::GameObject>& o, const char* name) {
    if (engine::GameObject* g = o.get()) {
        if (auto* a = g->getComponent<engine::Animator>()) a->setTrigger(name);
    }
}

void setLabel(engine::GameObject* o, const std::string& text) {
    if (!o) return;
    if (auto* t = o->getComponent<engine::Text>()) t->setText(text);
}

// Looked up afresh at each call, so callers must handle null when the player or its CharContr is
// absent.
CharContr* playerCharacter() {
    engine::GameObject* p = LevelController::player.get();
    return p ? p->getComponent<CharContr>() : nullptr;
}

void playShared(const char* clip, float volume, int priority) {
    if (AudioController* a = AudioController::_AudioController.get()) a->PlaySound(clip, volume, priority);
}

}  // namespace

void LevelController::start() {
    _LevelController = this;
    engine::GameObject* canvas = need(engine::findWithTag("Canvas"), "object tagged Canvas");
    engine::GameObject* play = canvas ? need(canvas->find(kPlayScreenChild), "Canvas/PlayButtoms") : nullptr;
    labelGoldNeed = needComponent<engine::Text>(
        play ? need(play->find(std::string(kGoldChild) + "/" + kGoldLabelChild), "PlayButtoms/Gold/NeedGold") : nullptr, "NeedGold");
    engine::GameObject* bombButton = play ? need(play->find(kBombButtonChild), "PlayButtoms/BombButton") : nullptr;
    // The label is found by position: it has to stay the button's first child.
    labelBombCount = needComponent<engine::Text>(bombButton ? bombButton->child(0) : nullptr, "the bomb count label");
    Bombs = bombButton;
    player = need(engine::findWithTag("Player"), "object tagged Player");
    // Set before InitBombCount, which hides the bomb button while no bomb type is chosen. The
    // field is class-level, so a choice from the last level would otherwise carry over.
    MyBombs::iUseBomb = TypeMine::None;
    DirLight = needComponent<engine::Light>(need(engine::findWithTag("DirLight"), "object tagged DirLight"), "DirLight");
    MySpot = needComponent<engine::Light>(need(engine::findWithTag("MySpot"), "object tagged MySpot"), "MySpot");
    InitBombCount();
    myCamera = need(engine::findWithTag("MainCamera"), "object tagged MainCamera");
    if (auto* sound = needComponent<AudioController>(myCamera.get(), "the main camera")) {
        sound->PlaySound("Doors", 0.8f, 128);
        sound->PlayMusic("LevelMusic", 0.8f);
    }
    trigger(Zastavka, "Open");
    canclick = true;
    // 0 stands for a level played from its text, which has no number.
    numThisLevel = PlayedLevel::Custom() ? 0 : engine::Preferences::shared().getInt(kLevelKey, 0);
    engine::GameObject* context = PlayButtoms ? PlayButtoms->find(kContextMenuChild) : nullptr;
    setLabel(context ? context->child(0) : nullptr,
             PlayedLevel::Custom() ? PlayedLevel::Name : Localization::Get("Level") + std::to_string(numThisLevel));
    if (engine::GameObject* board = BillBoard.get()) {
        // The board shows on even numbered levels only: level 4 has it, level 5 does not.
        if (numThisLevel % 2 != 0 || PlayedLevel::Custom()) {
            board->setActive(false);
        } else {
            board->setActive(true);
            engine::GameObject* boardCanvas = board->find("Canvas");
            setLabel(boardCanvas ? boardCanvas->child(0) : nullptr, Localization::Get("Grubdelve"));
        }
    }
    Enemy::EnemyCount = 1;
    if (CharContr* c = playerCharacter(); c && c->TypeChar == Chars::MilitaryMiner) {
        c->TakeBomb(kMilitaryBombs, TypeMine::JustBomb);
        c->TakeBomb(kMilitaryDynamite, TypeMine::JustDynamite);
    }
    // The pause, win and loss menus set the clock's scale to 0, and a level has to begin with it
    // running.
    engine::Time::setTimeScale(1.f);
    MyLogger::ClearLog();
}

void LevelController::fixedUpdate() { HowLight(); }

void LevelController::HowLight() {
    CharContr* c = playerCharacter();
    engine::Light* light = DirLight.get();
    if (!c || !light) return;
    int32_t r = c->MyPos.y;
    float target;
    if (r > kDeepRow) {
        if (engine::Light* spot = MySpot.get()) spot->setEnabled(true);
        // Each row below kDeepRow takes 0.1 off MaxLight: row 5 gives 0.6 - 0.2 = 0.4, row 9 gives
        // 0, and deeper rows are held at 0.
        target = MaxLight - static_cast<float>(r - kDeepRow) / 10.f;
        if (target < 0.f) target = 0.f;
    } else {
        target = MaxLight;
        if (engine::Light* spot = MySpot.get()) spot->setEnabled(false);
    }
    float now = light->intensity();
    // Covers a tenth of the remaining gap at each call: from 0.6 towards 0.4 it goes to 0.58, then
    // 0.562, so the light eases over without a jump.
    light->setIntensity(now + (target - now) * kLightFollow);
}

void LevelController::TakeGold() {
    GoldNeed -= 1;
    if (engine::Text* label = labelGoldNeed.get()) label->setText(std::to_string(GoldNeed));
    engine::Trace::emit("gold", {{"need", GoldNeed}});
    // Equality, not less-or-equal: the win starts once, as the count reaches 0, and a further
    // piece taking it to -1 does not start it again.
    if (GoldNeed == 0) {
        if (CharContr* c = playerCharacter()) c->iDie = true;
        if (PlayedLevel::kind == PlayedLevel::Kind::TestPlay) PlayedLevel::Won = true;
        // Started directly, not through MenuButtom, so a closed canclick cannot hold back the win.
        startRoutine(MenusBut(MenuState::Win));
    }
}

// Brings the bomb button in line with MyBombs::iUseBomb and the player's list. The first slot of
// the chosen type supplies picture and count; if no slot matches, both stay as they were.
void LevelController::InitBombCount() {
    engine::GameObject* button = Bombs.get();
    CharContr* c = playerCharacter();
    if (!button || !c) return;
    if (MyBombs::iUseBomb != TypeMine::None) {
        button->setActive(true);
        for (const MyBombs& slot : c->listMyBombs) {
            if (slot.type != MyBombs::iUseBomb) continue;
            if (auto* image = button->getComponent<engine::Image>()) image->setPicture(slot.spr);
            if (engine::Text* label = labelBombCount.get()) label->setText(std::to_string(slot.count));
            break;
        }
    } else {
        button->setActive(false);
    }
    if (engine::GameObject* sw = button->find(kSwitchWeaponChild)) sw->setActive(c->listMyBombs.size() > 1);
}

// Goes through _LevelController because it is static. activeInHierarchy also skips entries whose
// parent is hidden, as PlayButtoms is while a menu is open.
void LevelController::FlashBomb() {
    LevelController* c = _LevelController.get();
    engine::GameObject* play = c ? c->PlayButtoms.get() : nullptr;
    if (!play) return;
    for (const char* name : {kBombButtonChild, kLegendBombChild}) {
        engine::GameObject* o = play->find(name);
        if (auto* flash = o && o->activeInHierarchy() ? o->getComponent<engine::Flash>() : nullptr) flash->flash();
    }
}

void LevelController::MenuButtom(int32_t butt) {
    if (!canclick) return;
    const uint64_t frame = engine::Engine::get().frameCount();
    // With a press taken in frame 100, presses in frames 100 and 101 are refused; from frame 102
    // on canclick alone decides.
    if (pressTaken && frame <= pressFrame + 1) return;  // that press's routine has not begun
    pressTaken = true;
    pressFrame = frame;
    startRoutine(MenusBut(static_cast<MenuState>(butt)));
}

// The pause, resume, win and loss states set up the buttons, start the menu's animation and wait
// for it with canclick closed, so presses during the animation are ignored. The first step waits a
// frame, so the caller's own frame ends before anything changes.
engine::Routine LevelController::MenusBut(MenuState button) {
    engine::Trace::emit("menu", {{"state", menuStateName(button)}});
    co_await engine::NextFrame();
    switch (button) {
        case MenuState::Pause:
            canclick = false;
            engine::Time::setTimeScale(0.f);
            show(PlayButtoms, false);
            show(RaiseButtom, false);
            show(HintButtom, false);
            show(NextLevelButtom, false);
            show(ResumeButtom, true);
            setLabel(MenuHeader.get(), Localization::Get("Pause"));
            trigger(MenuButtoms, "open");
            co_await engine::WaitForSecondsRealtime(kMenuAnimation);
            canclick = true;
            break;

        case MenuState::Resume:
            canclick = false;
            show(RaiseButtom, false);
            show(NextLevelButtom, false);
            show(ResumeButtom, true);
            trigger(MenuButtoms, "close");
            co_await engine::WaitForSecondsRealtime(kMenuAnimation);
            show(PlayButtoms, true);
            canclick = true;
            // The clock runs again only once the menu has closed and the play screen is back.
            engine::Time::setTimeScale(1.f);
            break;

        case MenuState::Exit:
            trigger(Zastavka, "Close");
            co_await engine::WaitForSecondsRealtime(kMenuAnimation);
            LeaveFor(PlayedLevel::Custom() ? PlayedLevel::ReturnScene : kMainMenuScene);
            break;

        case MenuState::Regame:
            trigger(Zastavka, "Close");
            co_await engine::WaitForSecondsRealtime(kMenuAnimation);
            LeaveFor(kLevelScene);
            break;

        case MenuState::NextLevel:
            trigger(Zastavka, "Close");
            co_await engine::WaitForSecondsRealtime(kMenuAnimation);
            // Counted from numThisLevel, not from the stored value, so a second press while the
            // curtain closes writes the same number again. The level scene reads it in start.
            engine::Preferences::shared().setInt(kLevelKey, numThisLevel + 1);
            ChekAdAndLoadLevel(kLevelScene);
            break;

        case MenuState::Win:
            co_await engine::WaitForSecondsRealtime(kWinDelay);
            engine::Time::setTimeScale(0.f);
            canclick = false;
            show(PlayButtoms, false);
            show(RaiseButtom, false);
            show(HintButtom, false);
            LevelHints::NoteWin();
            // The shipped levels open one by one; a level of the player's own opens none.
            if (GD::OpenLevels < MaxLevels && !PlayedLevel::Custom()) {
                GD::OpenLevels += 1;
                Stats::StatsWrite();
            }
            // With MaxLevels at 30, winning level 29 offers the next level and winning level 30
            // does not.
            show(NextLevelButtom, numThisLevel < MaxLevels && !PlayedLevel::Custom());
            show(ResumeButtom, false);
            playShared("Win", 0.8f, 128);
            setLabel(MenuHeader.get(), Localization::Get("Win"));
            trigger(MenuButtoms, "open");
            co_await engine::WaitForSecondsRealtime(kMenuAnimation);
            canclick = true;
            break;

        case MenuState::Lose:
            canclick = false;
            show(PlayButtoms, false);
            show(RaiseButtom, Ads::RewardedAdLoaded());
            // Noted before Offered is asked, so that this loss can count towards the offer.
            LevelHints::NoteLoss(numThisLevel);
            show(HintButtom, LevelHints::Offered(numThisLevel));
            show(NextLevelButtom, false);
            show(ResumeButtom, false);
            playShared("Defeat", 0.8f, 128);
            setLabel(MenuHeader.get(), Localization::Get("Lose"));
            trigger(MenuButtoms, "open");
            co_await engine::WaitForSecondsRealtime(kMenuAnimation);
            // Unlike the win, the loss stops the clock only after the menu has opened, so the
            // scene keeps moving behind it.
            engine::Time::setTimeScale(0.f);
            canclick = true;
            break;

        case MenuState::Raise: {
            Ads* ads = gameObject()->getComponent<Ads>();
            if (!ads || !ads->UserChoseToWatchAd()) break;
            // WaitFinishAD ends the wait; ADisShowed then tells whether the revive is granted.
            co_await engine::WaitUntil([] { return Ads::WaitFinishAD; });
            co_await engine::WaitForSecondsRealtime(kReviveSettle);
            if (Ads::ADisShowed) {
                if (CharContr* c = playerCharacter()) c->Raise();
                canclick = false;
                trigger(MenuButtoms, "close");
                co_await engine::WaitForSecondsRealtime(kMenuAnimation);
                show(PlayButtoms, true);
                canclick = true;
                engine::Time::setTimeScale(1.f);
            }
            // Both flags are class-level and must be lowered here, or the next revive would pass
            // its wait at once and read an old result.
            Ads::ADisShowed = false;
            Ads::WaitFinishAD = false;
            break;
        }
    }
}

// Shares pressFrame and pressTaken with MenuButtom, so a hint press and a menu press in the same
// frame cannot both start a routine.
void LevelController::AskHint() {
    if (!canclick || !LevelHints::Service) return;
    const uint64_t frame = engine::Engine::get().frameCount();
    if (pressTaken && frame <= pressFrame + 1) return;
    pressTaken = true;
    pressFrame = frame;
    startRoutine(HintSearch());
}

// Waits (in real time: the game is paused under the loss menu) for the hint service; a hint
// found starts the level again, where the play screen shows it (HintStrip).
engine::Routine LevelController::HintSearch() {
    engine::Trace::emit("hint", {{"what", "asked"}});
    canclick = false;
    show(HintButtom, false);
    setLabel(MenuHeader.get(), Localization::Get("HintSearching"));
    LevelHints::Service->Ask(numThisLevel, GD::IChangeChar);
    std::optional<std::vector<HintStep>> answer;
    const double asked = engine::Engine::get().realtime();
    // An empty optional means the search is still running, an empty list that it ended without a
    // hint. The answer is read before the time is checked, so one ready at the limit is still
    // used.
    while (!(answer = LevelHints::Service->Answer()) && engine::Engine::get().realtime() - asked < LevelHints::kLongestWait) {
        co_await engine::NextFrame();
    }
    if (!answer) LevelHints::Service->Forget();
    if (!answer || answer->empty()) {
        engine::Trace::emit("hint", {{"what", "none"}});
        setLabel(MenuHeader.get(), Localization::Get("HintNone"));
        canclick = true;
        co_return;
    }
    if (answer->size() > static_cast<size_t>(LevelHints::kShownSteps)) answer->resize(LevelHints::kShownSteps);
    engine::Trace::emit("hint", {{"what", "found"}, {"moves", static_cast<int>(answer->size())}});
    // Pending is class-level and so survives the reload; HintStrip::start takes it from there.
    // canclick stays closed from here on, as the scene is being left.
    LevelHints::Pending = *answer;
    setLabel(MenuHeader.get(), Localization::Get("HintFound"));
    co_await engine::WaitForSecondsRealtime(kMenuAnimation);
    trigger(Zastavka, "Close");
    co_await engine::WaitForSecondsRealtime(kMenuAnimation);
    LeaveFor(kLevelScene);
}

// Both ways out set sceneChangeAsked, so whichever asks first wins. A test play leaves the advert
// counter untouched.
void LevelController::LeaveFor(int32_t level) {
    if (PlayedLevel::kind != PlayedLevel::Kind::TestPlay) {
        ChekAdAndLoadLevel(level);
        return;
    }
    if (sceneChangeAsked) return;
    sceneChangeAsked = true;
    engine::Time::setTimeScale(1.f);
    engine::loadScene(level);
}

// Counts scene changes in GD::NumGameForAd. Starting from 0, three changes raise it to 3 and the
// fourth asks for the advert. If GameOver returns true the counter goes back to 0; otherwise the
// scene loads, the counter rises to 4 and the next change asks again.
void LevelController::ChekAdAndLoadLevel(int32_t level) {
    // One scene change per level scene: a second one would count twice towards the full-screen
    // advert and could load a scene over an advert that is being shown.
    if (sceneChangeAsked) return;
    sceneChangeAsked = true;
    engine::Time::setTimeScale(1.f);
    if (GD::NumGameForAd >= kAdvertEvery) {
        AdsWithoutReward* ads = gameObject()->getComponent<AdsWithoutReward>();
        // GameOver is given the level because a true result ends the method here, with no
        // loadScene call of its own.
        if (ads && ads->GameOver(level)) {
            GD::NumGameForAd = 0;
            Stats::StatsWrite();
            return;
        }
    }
    // A counter read from the save may already stand at its largest value; it stays there
    // (and so keeps asking for the advert) instead of wrapping round to a negative count.
    if (GD::NumGameForAd < std::numeric_limits<int32_t>::max()) GD::NumGameForAd += 1;
    Stats::StatsWrite();
    engine::loadScene(level);
}
