/*
 * Carries a bomb from lit fuse to removal. Detonate starts a coroutine that does all the waiting
 * and, as its last act, sets destroyme; the next update then removes the holder. The sphere volume
 * is switched off at creation and on near the coroutine's end, so its contacts reach Hit in that
 * short window.
 */
#include "game/player/Mine.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Collider.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemy/Enemy.h"
#include "game/level/CubeControl.h"
#include "game/level/Grid.h"
#include "game/player/CharContr.h"
#include "game/sound/AudioController.h"

void Mine::awake() {
    if (engine::SphereCollider* volume = blast()) volume->setEnabled(false);
    engine::GameObject* holder = gameObject()->parent();
    // Either level may be missing; the bomb then waits for a call to Detonate, as it does under
    // any other grandparent.
    engine::GameObject* grandparent = holder ? holder->parent() : nullptr;
    if (grandparent && grandparent->name() == kPlacedBombsName) Detonate();
}

void Mine::Detonate() { startRoutine(Det()); }

engine::Routine Mine::Det() {
    if (auto* audio = gameObject()->getComponent<AudioController>()) {
        audio->PlaySound("Fitil", kFuseVolume, kFusePriority);
    }
    // The fuse length is read here, so a changed TimeForDetonate must be set before Detonate is
    // called.
    co_await engine::WaitForSeconds(TimeForDetonate);

    if (AudioController* shared = AudioController::_AudioController.get()) {
        shared->PlaySound("Bomb2", kBangVolume, kBangPriority, gameObject()->position());  // heard from the bomb
    }
    if (engine::GameObject* effect = gameObject()->find(kBangEffectChild)) {
        if (auto* particles = effect->getComponent<engine::ParticleSystem>()) particles->play();
    }
    const GridPos at = GridPosOf(gameObject()->position());
    engine::Trace::emit("bomb", {{"what", "bang"},
                                 {"kind", typeMineName(Kind())},
                                 {"col", at.x},
                                 {"row", at.y}});
    // With the default fuse the blast opens about 0.9 + 0.1 = 1.0 s after Detonate.
    co_await engine::WaitForSeconds(kBangToBlast);

    if (engine::SphereCollider* volume = blast()) volume->setEnabled(true);
    // One physics step sees everything inside the open volume; the contact handler runs then.
    co_await engine::WaitForFixedUpdate();
    // Set only after the physics step, because removing the bomb sooner would take the volume away
    // before its contacts arrive.
    destroyme = true;
}

void Mine::update() {
    if (destroyme) engine::destroy(gameObject()->parent());
}

void Mine::onTriggerEnter(engine::Collider& other) { Hit(other, false); }

// The first match ends the tests: a cell tagged "Enemy" is only offered for destruction.
void Mine::Hit(engine::Collider& other, bool dynamite) {
    engine::GameObject* o = other.gameObject();
    if (o->tag() == "Player") {
        if (auto* player = o->getComponent<CharContr>()) player->Die();
        return;
    }
    if (auto* cell = o->getComponent<CubeControl>()) {
        cell->TryDestroyMe(dynamite);
        return;
    }
    if (o->tag() == "Enemy") {
        if (auto* enemy = o->getComponent<Enemy>()) enemy->Die();
    }
}

// Null without a sphere volume; the bomb then still burns, bangs and goes.
engine::SphereCollider* Mine::blast() const {
    return gameObject()->getComponent<engine::SphereCollider>();
}
