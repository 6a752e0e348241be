/*
 * Turns a death into a timed explosion while the inherited chase goes on. Die sets the shared
 * iWillBeeDie flag and starts the routine Det, which runs alongside the per-frame step. Det ends
 * by raising destroyme, and update then destroys the object.
 */
#include "game/enemy/EnemyBomb.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Collider.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/physics/BoxCollider.h"
#include "game/sound/AudioController.h"

namespace {

void PlayEffect(engine::GameObject* root, const char* path) {
    engine::GameObject* o = root->find(path);
    if (auto* effect = o ? o->getComponent<engine::ParticleSystem>() : nullptr) effect->play();
}

}  // namespace

void EnemyBomb::awake() {
    // The base step runs first, so the facings set below are the ones that stay.
    Enemy::awake();
    // The bomb enemy's model faces along -z walking left, +z walking right and -x on stairs.
    forRotateLeftRight = engine::Vec3(0.f, 0.f, -1.f);
    forRotateOnStairs = engine::Vec3(-1.f, 0.f, 0.f);
}

void EnemyBomb::update() {
    direct = FindDirect();
    Move();
    if (destroyme) engine::destroy(gameObject());
}

void EnemyBomb::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* o = other.gameObject();
    if (o && o->tag() == "Player") Die();
}

void EnemyBomb::Die() {
    // A second Det would bang twice and lower EnemyCount twice for one enemy.
    if (iWillBeeDie) return;
    iWillBeeDie = true;
    TraceDeath("bomb-enemy");
    if (e_animat) e_animat->setTrigger("die");
    PlayEffect(gameObject(), kFuseEffect);
    startRoutine(Det());
}

engine::Routine EnemyBomb::Det() {
    if (auto* own = gameObject()->getComponent<AudioController>())
        own->PlaySound("Fitil", kSoundVolume, kSoundPriority);
    co_await engine::WaitForSeconds(kFuseTime);

    if (AudioController* shared = AudioController::_AudioController.get())
        shared->PlaySound("Bomb2", kSoundVolume, kSoundPriority, gameObject()->position());  // heard from the enemy
    PlayEffect(gameObject(), kBangEffect);
    // Read here, not in Die, since the enemy may move while burning; x 4.6, y -2.3 and offcetY 0.3
    // give column 5, row 2.
    const GridPos at = MyPosition();
    engine::Trace::emit("bomb",
                        {{"what", "bang"}, {"kind", "bomb-enemy"}, {"col", at.x}, {"row", at.y}});
    co_await engine::WaitForSeconds(kBlastDelay);

    engine::GameObject* blast = gameObject()->find(kBlastChild);
    if (auto* volume = blast ? blast->getComponent<engine::BoxCollider>() : nullptr)
        volume->setEnabled(true);
    // Contacts are found in a physics step; raising destroyme before it could remove the box
    // unmet.
    co_await engine::WaitForFixedUpdate();

    EnemyCount = EnemyCount - 1;
    destroyme = true;
}
