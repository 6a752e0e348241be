#pragma once
// A part of the interface that belongs to some input devices: its graphics (those on its object
// and below) are drawn, and are hit by pointers, only while the device the player used last
// (Input::lastDevice) is one of them. Hidden, the part is still there: its objects stay active,
// so the keys and the scripted clicks that press its buttons press them as before, and only
// what a pointer and the eye meet changes. The on-screen joystick and action buttons belong to
// the touch screen; the key legend that stands in for them to the other devices.
//
//     object->addComponent<engine::DeviceGroup>()->showWhile({engine::InputDevice::Touch});
//
// The test is made whenever the interface is drawn or hit, so a finger's first press, which
// makes the touch screen the last device before it is handed on, already meets the touch
// controls.

#include <initializer_list>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace engine {

class GameObject;

class DeviceGroup : public Component {
public:
    // The devices for which the part shows; with none given it always shows.
    void showWhile(std::initializer_list<InputDevice> devices) { devices_.assign(devices.begin(), devices.end()); }
    // Shown for the device in use now (a group switched off hides nothing).
    bool shown() const;
    // True when `o` or an object above it carries an enabled group that is not shown now.
    static bool hides(const GameObject* o);
    // True when `o` itself carries an enabled group that is not shown now. Asked for every
    // object each time the interface is drawn or hit, so it looks only over the groups there are.
    static bool hidesHere(const GameObject* o);

    ~DeviceGroup() override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::vector<InputDevice> devices_;
};

}  // namespace engine
