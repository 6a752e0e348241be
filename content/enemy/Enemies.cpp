// The walking enemy and the bomb enemy.

#include <memory>

#include "content/enemy/EnemyContent.h"
#include "content/enemy/EnemyLook.h"
#include "content/media/Effects.h"
#include "content/player/PlayerContent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyBomb.h"
#include "game/enemy/EnemyBombSupportClass.h"
#include "game/enemy/EnemyTouch.h"
#include "game/path/Dijkstra.h"
#include "game/player/Mine.h"
#include "game/sound/AudioController.h"

namespace content {
namespace {

using engine::GameObject;

// The feet rest on the floor of the cell, a skin width above it.
constexpr float kFeetBelowCentre = -0.49f;
constexpr double kAttackSeconds = 0.4;
constexpr double kDeathSeconds = 1.0;

// The states every enemy shares: idle, walking, climbing, the attack swing.
void addMovingStates(engine::AnimatorController& a) {
    a.addBool("walk");
    a.addBool("stairmove");
    a.addTrigger("die");
    a.addTrigger("attak");
    a.addState("Idle", 1.0, true);
    a.addState("Walk", 0.6, true);
    a.addState("Climb", 0.6, true);
    a.addState("Attack", kAttackSeconds);
}

void addMovingTransitions(engine::AnimatorController& a) {
    for (const char* moving : {"Idle", "Walk", "Climb"})
        a.addTransition(moving, "Attack").when("attak");
    a.addTransition("Attack", "Idle").afterFraction(1.f);
    a.addTransition("Idle", "Walk").when("walk");
    a.addTransition("Idle", "Climb").when("stairmove");
    a.addTransition("Walk", "Climb").when("stairmove");
    a.addTransition("Walk", "Idle").whenNot("walk");
    a.addTransition("Climb", "Walk").when("walk");
    a.addTransition("Climb", "Idle").whenNot("stairmove");
}

// The walking enemy's death lasts: "die" stays set, so the dying enemy stands still (gravity
// apart) until it is removed.
std::shared_ptr<const engine::AnimatorController> walkingEnemyAnimation() {
    static const auto c = [] {
        auto a = std::make_shared<engine::AnimatorController>();
        addMovingStates(*a);
        a->addState("Die", kDeathSeconds);
        a->addTransitionFromAnyState("Die").when("die").keepTriggers();
        addMovingTransitions(*a);
        return a;
    }();
    return c;
}

// The bomb enemy's "die" lights the fuse: the transition into the burning state takes the
// trigger, so the enemy goes on chasing while the fuse burns, in its own moving states.
std::shared_ptr<const engine::AnimatorController> bombEnemyAnimation() {
    static const auto c = [] {
        auto a = std::make_shared<engine::AnimatorController>();
        addMovingStates(*a);
        a->addState("Lit", static_cast<double>(EnemyBomb::kFuseTime));
        a->addTransitionFromAnyState("Lit").when("die");
        a->addTransition("Lit", "Walk").when("walk");
        a->addTransition("Lit", "Climb").when("stairmove");
        addMovingTransitions(*a);
        return a;
    }();
    return c;
}

// Everything an enemy carries but its behaviour.
GameObject* buildEnemyBody(const char* name, GameObject* parent,
                           std::shared_ptr<const engine::AnimatorController> animation) {
    auto* o = GameObject::create(name, parent);
    o->setTag("Enemy");
    o->setLocalPosition({0.f, kFeetBelowCentre, 0.f});
    auto* capsule = o->addComponent<engine::CharacterController>();
    capsule->setRadius(kEnemyRadius);
    capsule->setHeight(kEnemyHeight);
    capsule->setCenter({0.f, 0.5f * kEnemyHeight, 0.f});
    o->addComponent<engine::Animator>()->setController(std::move(animation));
    o->addComponent<Dijkstra>();
    o->addComponent<engine::AudioSource>();
    o->addComponent<AudioController>();

    auto* touch = GameObject::create(Enemy::kTouchChild, o);
    auto* volume = touch->addComponent<engine::BoxCollider>();
    volume->setTrigger(true);
    volume->setSize(kTouchSize);
    volume->setCenter(kTouchCenter);
    touch->addComponent<EnemyTouch>();
    return o;
}

}  // namespace

GameObject* buildWalkingEnemy(GameObject* parent) {
    GameObject* o = buildEnemyBody("Enemy", parent, walkingEnemyAnimation());
    buildEnemyModel(o, EnemyKind::Walking, {0.f, 0.f, 1.f});
    auto* enemy = o->addComponent<Enemy>();
    enemy->Type = Enemy::Enem::JustEnemy;
    enemy->MoveSpeed = kWalkingEnemySpeed;
    return o;
}

GameObject* buildBombEnemy(GameObject* parent) {
    GameObject* o = buildEnemyBody("EnemyBomb", parent, bombEnemyAnimation());
    // Its forward turns towards -z walking left, so its face is its own +x.
    buildEnemyModel(o, EnemyKind::Bomb, {1.f, 0.f, 0.f});

    auto* bomb = GameObject::create("Bomb", o);
    bomb->setLocalPosition({0.f, kEnemyHeight, 0.f});
    // Sparks spitting from the fuse.
    addEffect(bomb, "FlameEffect", {0.f, 0.1f, 0.f}, kFuseSparks);

    auto* blast = GameObject::create(EnemyBomb::kBlastChild, o);
    auto* volume = blast->addComponent<engine::BoxCollider>();
    volume->setTrigger(true);
    volume->setSize(kBombBlastSize);
    volume->setCenter(kBombBlastCenter);
    volume->setEnabled(false);
    blast->addComponent<EnemyBombSupportClass>();
    makeBangEffect(blast);
    blast->find(Mine::kBangEffectChild)->setLocalPosition(kBombBlastCenter);

    auto* enemy = o->addComponent<EnemyBomb>();
    enemy->Type = Enemy::Enem::BombEnemy;
    enemy->MoveSpeed = kBombEnemySpeed;
    return o;
}

void registerEnemyTemplates() {
    engine::Registry::addTemplate(kWalkingEnemyTemplate, [] { return buildWalkingEnemy(nullptr); });
    engine::Registry::addTemplate(kBombEnemyTemplate, [] { return buildBombEnemy(nullptr); });
}

}  // namespace content
