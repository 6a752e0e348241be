#include "engine/ui/DeviceGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

bool DeviceGroup::shown() const {
    if (!enabled() || devices_.empty()) return true;
    return std::find(devices_.begin(), devices_.end(), Input::lastDevice()) != devices_.end();
}

bool DeviceGroup::hides(const GameObject* o) {
    for (; o; o = o->parent()) {
        for (DeviceGroup* g : o->getComponents<DeviceGroup>()) {
            if (!g->shown()) return true;
        }
    }
    return false;
}

}  // namespace engine
