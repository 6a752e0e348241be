// The three player characters, the holder of placed bombs and the level camera.

#include <memory>

#include "content/player/Models.h"
#include "content/player/PlayerContent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "game/player/CameraController.h"
#include "game/player/CharContr.h"
#include "game/player/Chars.h"
#include "game/sound/AudioController.h"

namespace content {
namespace {

using engine::GameObject;

// The dig swing and the bomb drop: how long they take and when they strike.
constexpr double kDigSeconds = 0.4;
constexpr double kDigStrike = 0.2;
constexpr double kDropSeconds = 0.4;
constexpr double kDropMoment = 0.25;

// The camera frames a point a little below the player, where the digging goes on, and waits
// until the player has gone a cell and a half before it follows.
constexpr float kCameraDeadZone = 1.5f;
constexpr float kCameraRate = 2.f;
constexpr float kCameraOffsetY = -1.f;
constexpr float kCameraDepth = -9.f;

struct CharacterKind {
    Chars type;
    const char* name;
    engine::Vec4 clothes;
    Headgear headgear;
};
const CharacterKind kCharacters[] = {
    {Chars::Miner, "Miner", {0.85f, 0.55f, 0.15f, 1.f}, Headgear::HardHat},
    {Chars::MilitaryMiner, "MilitaryMiner", {0.3f, 0.42f, 0.2f, 1.f}, Headgear::Helmet},
    {Chars::MouseMiner, "MouseMiner", {0.55f, 0.55f, 0.6f, 1.f}, Headgear::MouseEars},
};

// The character's states. "die" stays set from the trigger until the game clears it, so the
// death state lasts and every reader sees the character dead.
std::shared_ptr<const engine::AnimatorController> characterAnimation() {
    static const auto c = [] {
        auto a = std::make_shared<engine::AnimatorController>();
        a->addBool("walk");
        a->addBool("stairmove");
        a->addTrigger("die");
        a->addTrigger("attak");
        a->addTrigger("setbomb");
        a->addState("Idle", 1.0, true);
        a->addState("Walk", 0.5, true);
        a->addState("Climb", 0.5, true);
        a->addState("Dig", kDigSeconds).eventAt(kDigStrike, "Kopai");
        a->addState("Drop", kDropSeconds).eventAt(kDropMoment, "SetBomb");
        a->addState("Die", 1.0);
        a->addTransitionFromAnyState("Die").when("die").keepTriggers();
        a->addTransition("Die", "Idle").whenNot("die");
        for (const char* moving : {"Idle", "Walk", "Climb"}) {
            a->addTransition(moving, "Dig").when("attak");
            a->addTransition(moving, "Drop").when("setbomb");
        }
        a->addTransition("Dig", "Idle").afterFraction(1.f);
        a->addTransition("Drop", "Idle").afterFraction(1.f);
        a->addTransition("Idle", "Walk").when("walk");
        a->addTransition("Idle", "Climb").when("stairmove");
        a->addTransition("Walk", "Climb").when("stairmove");
        a->addTransition("Walk", "Idle").whenNot("walk");
        a->addTransition("Climb", "Walk").when("walk");
        a->addTransition("Climb", "Idle").whenNot("stairmove");
        return a;
    }();
    return c;
}

GameObject* buildCharacter(const CharacterKind& look, GameObject* parent) {
    auto* o = GameObject::create(look.name, parent);
    o->setTag("Player");
    o->setPosition(kCharacterStart);
    o->lookAlong({1.f, 0.f, 0.f});  // starts facing into the level
    auto* capsule = o->addComponent<engine::CharacterController>();
    capsule->setRadius(kCharacterRadius);
    capsule->setHeight(kCharacterHeight);
    capsule->setCenter({0.f, kFeetBelowCentre + 0.5f * kCharacterHeight, 0.f});
    o->addComponent<engine::Animator>()->setController(characterAnimation());
    o->addComponent<engine::AudioSource>();
    o->addComponent<AudioController>();
    auto* character = o->addComponent<CharContr>();
    character->TypeChar = look.type;
    character->MoveSpeed = kCharacterSpeed;
    GameObject* model = GameObject::create("Model", o);
    model->setLocalPosition({0.f, kFeetBelowCentre, 0.f});  // the model is built up from its feet
    buildCharacterModel(model, look.clothes, look.headgear);
    o->setActive(false);
    return o;
}

}  // namespace

void buildCharacters(GameObject* charParent) {
    for (const CharacterKind& look : kCharacters) buildCharacter(look, charParent);
}

void buildCharacterModels(GameObject* holder) {
    for (const CharacterKind& look : kCharacters) {
        auto* o = GameObject::create(look.name, holder);
        buildCharacterModel(GameObject::create("Model", o), look.clothes, look.headgear);
    }
}

GameObject* buildMyMines() {
    auto* o = GameObject::create("MyMines");
    o->setTag("MyMines");
    return o;
}

GameObject* buildLevelCamera() {
    auto* o = GameObject::create("Main Camera");
    o->setTag("MainCamera");
    o->setPosition({kCharacterStart.x, kCharacterStart.y + kCameraOffsetY, kCameraDepth});
    auto* follow = o->addComponent<CameraController>();
    follow->StartDistanceMove = kCameraDeadZone;
    follow->SpeedLerp = kCameraRate;
    follow->offsetY = kCameraOffsetY;
    o->addComponent<engine::AudioSource>();
    o->addComponent<AudioController>();
    o->addComponent<engine::AudioListener>();  // sounds left and right of the view come from there
    o->addComponent<engine::Camera>();  // looks along +z, into the level's plane
    return o;
}

}  // namespace content
