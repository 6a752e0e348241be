/*
 * Forwards contacts only while the parent enemy is active and enabled, so a waiting enemy catches
 * nobody.
 */
#include "game/enemy/EnemyTouch.h"

#include "engine/core/GameObject.h"
#include "game/enemy/Enemy.h"

void EnemyTouch::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* owner = gameObject()->parent();
    if (!owner) return;
    Enemy* enemy = owner->getComponent<Enemy>();
    if (enemy && enemy->isActiveAndEnabled()) enemy->onTriggerEnter(other);
}
