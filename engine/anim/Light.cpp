/*
 * Keeps a light listed with the current animation system while it is switched on, and takes its
 * pose from its object.
 */
#include "engine/anim/Light.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"

namespace engine {
void Light::onEnable() {
    if (AnimationSystem* s = AnimationSystem::current()) s->lights().add(this, live_);
}
void Light::onDisable() { live_.leave(); }

Vec3 Light::direction() const { return gameObject()->forward(); }
Vec3 Light::position() const { return gameObject()->position(); }

}  // namespace engine
