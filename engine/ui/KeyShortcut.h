#pragma once
// Keys that press a button: a key going down clicks the button on the same object exactly as a
// pointer's press and release over it would, so the button's listeners, and every rule behind
// them, stay the only path. A button takes keys only while a pointer could press it: its object
// active, the button interactable. Where several such buttons answer to the same key (the back
// key on a pause button and on a menu's exit button), only the one of highest priority is
// pressed.
//
// The optional hint is a small label beside the button that names its key; it shows while the
// player uses the keyboard or a controller and hides after a touch or mouse press.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace engine {

class GameObject;
class Text;

class KeyShortcut : public Behaviour {
public:
    std::vector<Key> keys;
    int priority = 0;
    // The hint: `hint` is switched on and off, `hintLabel` shows `keyboardHint` or `padHint`
    // (an empty text hides the hint for that device).
    Ref<GameObject> hint;
    Ref<Text> hintLabel;
    std::string keyboardHint;
    std::string padHint;

    void awake() override;
    void onDestroy() override;
    void update() override;

    // Takes keys now: enabled, on an active object, and its button interactable.
    bool ready() const;
    bool answers(Key k) const;

private:
    void showHint();
};

}  // namespace engine
