/*
 * Turns a trigger contact into a death and a short flare. The handler sorts the other object by
 * tag, traces the hazard, kills the victim and starts Flame as a routine, so the one-second wait
 * never holds up the contact handler.
 */
#include "game/player/Lava.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Collider.h"
#include "engine/core/GameObject.h"
#include "game/enemy/Enemy.h"
#include "game/player/CharContr.h"
#include "game/player/HazardTrace.h"
#include "game/sound/AudioController.h"

void Lava::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* o = other.gameObject();
    if (!o) return;
    if (o->tag() == "Player") {
        TraceHazard("lava", *gameObject(), *o);
        if (CharContr* victim = o->getComponent<CharContr>()) victim->Die();
        startRoutine(Flame());
    }
    if (o->tag() == "Enemy") {
        TraceHazard("lava", *gameObject(), *o);
        if (Enemy* victim = o->getComponent<Enemy>()) victim->Die();
        startRoutine(Flame());
    }
}

engine::Routine Lava::Flame() {
    if (auto* sound = gameObject()->getComponent<AudioController>())
        sound->PlaySound("Flame", kFlameVolume, kFlamePriority);
    engine::GameObject* flame = gameObject()->find(kFlameEffectChild);
    // Without the child or its particle system, the routine still plays its sound and waits; just
    // the effect is skipped.
    engine::ParticleSystem* effect =
        flame ? flame->getComponent<engine::ParticleSystem>() : nullptr;
    if (effect) effect->play();
    co_await engine::WaitForSeconds(kFlameTime);
    if (effect) effect->stop();
}
