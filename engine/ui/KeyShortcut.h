#pragma once
// Keys that press a button: a key going down clicks the button on the same object exactly as a
// pointer's press and release over it would, so the button's listeners, and every rule behind
// them, stay the only path. A button takes keys only while a pointer could press it: its object
// active, the button interactable, and nothing drawn over its centre that would take the
// pointer instead (an advert or a notice over the game). Where several such buttons answer to
// the same key (the back key on a pause button and on a menu's exit button), only the one of
// highest priority is pressed.
//
// The optional hint is a small label beside the button that names its key; it shows while the
// player uses the keyboard or a controller and hides after a touch or mouse press. It names
// the first of the button's keys for that device that would press this button now (so two
// buttons never show the same key), and hides when there is none. The game may word the
// names in the player's language ("Space" is "Leertaste" on a German keyboard); the hint's
// plate then grows about its centre to fit a longer name.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LiveSet.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace engine {

class GameObject;
class RectTransform;
class Text;

class KeyShortcut : public Behaviour {
public:
    std::vector<Key> keys;
    int priority = 0;
    // The hint: `hint` is switched on and off, `hintLabel` names the key.
    Ref<GameObject> hint;
    Ref<Text> hintLabel;

    void awake() override;
    void onDestroy() override;
    void update() override;

    // Takes keys now: enabled, on an active object, its button interactable and uncovered.
    bool ready() const;
    bool answers(Key k) const;
    // The ready shortcut that a press of `k` goes to now, or null.
    static KeyShortcut* winnerFor(Key k);
    // The key's name on a hint: "Esc", "Space", "A"; on a controller Escape is its "B"; worded
    // as setHintWording says.
    static std::string hintName(Key k, InputDevice device);
    // How the game words a key's name (given as above, in English) for the player; an empty
    // function shows the names as they are.
    static void setHintWording(std::function<std::string(const std::string& name)> wording);
    // Whether a press of `k` went to a shortcut, or is about to, in this frame: what else reads
    // the key (the main menu's back key) leaves it to the button then, whichever of the two
    // updates first.
    static bool takes(Key k);
    // Whether `k` is pressed on `device`: a controller's buttons (Escape is its back button
    // too) on a controller, the keyboard's keys on any other device.
    static bool keyOf(Key k, InputDevice device);
    // The name of the first of the keys that `device` has, ready or not; "" when it has none.
    std::string firstKeyName(InputDevice device) const;
    // Widens a key's plate for a name longer than it was made for, never below `madeWidth`, its
    // width as made (kept there on the first call).
    static void fitPlate(RectTransform* plate, Text* label, const std::string& text, float& madeWidth);

private:
    void showHint();
    // Widens the hint's plate for a name longer than it was made for (never narrower).
    void fitHint(const std::string& text);
    bool computeReady() const;
    static void took(Key k);
    float hintWidth_ = -1.f;  // the plate's width as made
    mutable uint64_t readyFrame_ = UINT64_MAX;
    mutable bool ready_ = false;
    LiveSet<KeyShortcut>::Place awake_;  // among the UI system's shortcuts from awake() to onDestroy()
};

}  // namespace engine
