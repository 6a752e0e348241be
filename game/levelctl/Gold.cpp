/*
 * Plays a chime as the gold appears, then on the player's touch lowers the level's gold count,
 * sounds the pickup and removes the piece.
 */
#include "game/levelctl/Gold.h"

#include "engine/core/Collider.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/levelctl/LevelController.h"
#include "game/sound/AudioController.h"

void Gold::start() {
    if (auto* sound = gameObject()->getComponent<AudioController>()) sound->PlaySound("Gold2", 1.f, 131);
}

void Gold::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->tag() != "Player") return;
    if (LevelController* c = LevelController::_LevelController.get()) c->TakeGold();
    if (AudioController* a = AudioController::_AudioController.get()) a->PlaySound("Gold3", 1.f, 120, gameObject()->position());
    // The parent goes too when there is one, so no empty holder stays behind.
    engine::destroy(gameObject()->parent() ? gameObject()->parent() : gameObject());
}
