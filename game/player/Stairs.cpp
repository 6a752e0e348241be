/*
 * Adjusts a stairs counter on the player or enemy by one on entry and on exit.
 */
#include "game/player/Stairs.h"

#include "engine/core/Collider.h"
#include "engine/core/GameObject.h"
#include "game/enemy/Enemy.h"
#include "game/player/CharContr.h"

void Stairs::onTriggerEnter(engine::Collider& other) { count(other, +1); }

void Stairs::onTriggerExit(engine::Collider& other) { count(other, -1); }

// A count, unlike a flag, survives overlapping volumes: moving from one stairs cell to the next
// reads 1, 2, 1 and not 0 in between.
void Stairs::count(engine::Collider& other, int step) {
    engine::GameObject* o = other.gameObject();
    if (o->tag() == "Player") {
        if (auto* player = o->getComponent<CharContr>()) player->CollisionWithStairs += step;
    }
    if (o->tag() == "Enemy") {
        if (auto* enemy = o->getComponent<Enemy>()) enemy->CollisionWithStairs += step;
    }
}
