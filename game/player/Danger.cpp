/*
 * Looks the player up once, at creation, and then switches the particle effect by distance at
 * every physics step. Without a tagged player the object is switched off as well.
 */
#include "game/player/Danger.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "game/player/CharContr.h"

void Danger::awake() {
    player = engine::findWithTag("Player");
    partikl = gameObject()->getComponent<engine::ParticleSystem>();
    CharContr* who = player ? player->getComponent<CharContr>() : nullptr;
    if (!who || who->TypeChar != Chars::MouseMiner) gameObject()->setActive(false);
}

void Danger::fixedUpdate() {
    if (!player || !partikl) return;
    const float d = glm::distance(player->position(), gameObject()->position());
    if (d < distanceDanger) {
        // Asking for the state first means play is called on entering range, not at every step.
        if (!partikl->isPlaying()) partikl->play();
    } else {
        if (!partikl->isStopped()) partikl->stop();
    }
}
