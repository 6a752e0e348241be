/*
 * Gives the touching player a bomb and destroys the pickup's holder, and the pickup with it;
 * objects with other tags leave it lying there.
 */
#include "game/player/Weapon.h"

#include "engine/core/Collider.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/player/CharContr.h"

void Weapon::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* o = other.gameObject();
    if (o->tag() != "Player") return;
    if (auto* player = o->getComponent<CharContr>()) player->TakeBomb(kBombsPerPickup, typeOfBomb);
    engine::destroy(gameObject()->parent());
}
