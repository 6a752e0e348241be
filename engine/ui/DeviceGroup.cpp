/*
 * Keeps a list of the switched-on groups and compares each one's devices with the last one used.
 * hides() repeats the hidesHere() test for every ancestor.
 */
#include "engine/ui/DeviceGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// The groups switched on, a handful at most.
std::vector<DeviceGroup*>& live() {
    static std::vector<DeviceGroup*> v;
    return v;
}

void forget(DeviceGroup* g) {
    auto& v = live();
    v.erase(std::remove(v.begin(), v.end(), g), v.end());
}

}  // namespace

DeviceGroup::~DeviceGroup() { forget(this); }

void DeviceGroup::onEnable() {
    // Removing first keeps a group from being listed twice.
    forget(this);
    live().push_back(this);
}

void DeviceGroup::onDisable() { forget(this); }

bool DeviceGroup::shown() const {
    // A disabled group, or one with no devices, counts as shown and so hides nothing.
    if (!enabled() || devices_.empty()) return true;
    return std::find(devices_.begin(), devices_.end(), Input::lastDevice()) != devices_.end();
}

bool DeviceGroup::hidesHere(const GameObject* o) {
    for (const DeviceGroup* g : live()) {
        if (g->gameObject() == o && !g->shown()) return true;
    }
    return false;
}

bool DeviceGroup::hides(const GameObject* o) {
    for (; o; o = o->parent()) {
        if (hidesHere(o)) return true;
    }
    return false;
}

}  // namespace engine
