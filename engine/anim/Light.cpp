/*
 * Keeps one shared list of the lights that are on, and reads direction and position from the
 * object at each call, so no copy can go stale.
 */
#include "engine/anim/Light.h"

#include "engine/anim/LiveList.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
LiveList<Light>& liveLights() {
    static LiveList<Light> list;
    return list;
}
}  // namespace

// Removing a light already taken out changes nothing.
Light::~Light() { liveLights().remove(this); }
void Light::onEnable() { liveLights().add(this); }
void Light::onDisable() { liveLights().remove(this); }
const std::vector<Light*>& Light::all() { return liveLights().items(); }

Vec3 Light::direction() const { return gameObject()->forward(); }
Vec3 Light::position() const { return gameObject()->position(); }

}  // namespace engine
