/*
 * Kills a player or enemy on contact, as told by the tag. Each hit plays the sound and traces the
 * hazard before calling Die, so both happen even if the victim lacks the expected component.
 */
#include "game/player/Ships.h"

#include "engine/core/Collider.h"
#include "engine/core/GameObject.h"
#include "game/enemy/Enemy.h"
#include "game/player/CharContr.h"
#include "game/player/HazardTrace.h"
#include "game/sound/AudioController.h"

namespace {
void PlaySpikes() {
    // With no shared sound player set, the hit goes on silently.
    if (AudioController* shared = AudioController::_AudioController.get())
        shared->PlaySound("Ships", Ships::kSoundVolume, Ships::kSoundPriority);
}
}  // namespace

void Ships::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* o = other.gameObject();
    if (!o) return;
    if (o->tag() == "Player") {
        PlaySpikes();
        TraceHazard("spikes", *gameObject(), *o);
        if (CharContr* victim = o->getComponent<CharContr>()) victim->Die();
    }
    if (o->tag() == "Enemy") {
        PlaySpikes();
        TraceHazard("spikes", *gameObject(), *o);
        if (Enemy* victim = o->getComponent<Enemy>()) victim->Die();
    }
}
