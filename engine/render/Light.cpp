/*
 * Tracks the lights that are switched on: enabling adds one, disabling removes it, and live()
 * exposes the list.
 */
#include "engine/render/Light.h"

namespace engine {
namespace {
LiveList<Light>& liveLights() {
    static LiveList<Light> list;
    return list;
}
}  // namespace

const std::vector<Light*>& Light::live() { return liveLights().items(); }
void Light::onEnable() { liveLights().add(this); }
void Light::onDisable() { liveLights().remove(this); }

}  // namespace engine
