/*
 * A Mine that sets its own fuse before the base class wakes.
 */
#include "game/player/Dynamite.h"

void Dynamite::awake() {
    TimeForDetonate = kFuse;
    Mine::awake();
}

void Dynamite::onTriggerEnter(engine::Collider& other) { Hit(other, true); }
