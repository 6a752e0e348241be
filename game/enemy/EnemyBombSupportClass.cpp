/*
 * Sorts what a blast meets by player tag, cell component, then enemy tag, and passes on the hit.
 */
#include "game/enemy/EnemyBombSupportClass.h"

#include "engine/core/Collider.h"
#include "engine/core/GameObject.h"
#include "game/enemy/Enemy.h"
#include "game/level/CubeControl.h"
#include "game/player/CharContr.h"

void EnemyBombSupportClass::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* o = other.gameObject();
    if (!o) return;
    if (o->tag() == "Player") {
        if (CharContr* victim = o->getComponent<CharContr>()) victim->Die();
    } else if (CubeControl* cell = o->getComponent<CubeControl>()) {
        cell->TryDestroyMe(false);
    } else if (o->tag() == "Enemy") {
        // Die is virtual and ignores repeats, so the exploding enemy itself is unaffected.
        if (Enemy* enemy = o->getComponent<Enemy>()) enemy->Die();
    }
}
