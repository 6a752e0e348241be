#pragma once
// Menus without a pointer: a highlight walks over the buttons, sliders and toggles of a screen
// with the arrow keys (and with whatever feeds the two axes: WASD, a controller's d-pad and
// stick), Tab goes to the next one in reading order, and Enter (a controller's A) presses the
// highlighted one as a click would. A focused slider takes Left and Right to move its value.
//
// The widgets it walks are those under its scopes that a pointer could press now: switched
// on, interactable, and not covered at their centre by anything else (an open panel's veil
// covers the menu behind it, so the highlight stays inside the panel on top). A step goes to the
// nearest widget that way in the same row (for Left and Right) or column (for Up and Down);
// with none there, to the nearest one that way at all, unless it lies more than three times as
// far to the side as ahead. So a grid of buttons is walked row by row and column by column, and
// a hidden button is skipped.
//
// The highlight shows while the keyboard or a controller is in use, and hides after a touch or
// a mouse press; the focus is kept for the next key. When the focused widget goes away (a panel
// opens over it, or it closes) the focus goes back to where it was before, or else to the first
// of `preferred` that can be focused, or else to the first widget in reading order. While a
// navigator has something to focus, Enter and a controller's A are its own: key shortcuts
// (KeyShortcut.h) on those keys leave the press to it.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Selectable;
class Text;

class FocusNavigator : public Behaviour {
public:
    // The objects whose widgets it walks (the menu's root; a level's menu panel).
    std::vector<Ref<GameObject>> scopes;
    // The widgets to focus first, in order of preference, when the focus has nowhere to go back
    // to (asked each time, so it may follow the game: the language in use, the chosen character).
    std::function<std::vector<GameObject*>()> preferred;
    // Drawn around the focused widget: a rectangle on a screen canvas, its size and place set
    // here (its pivot at its centre, anchored at the centre of a parent that fills the canvas).
    // It may be below the navigator's object, which it switches on and off.
    Ref<GameObject> highlight;
    // Optional: a label on the highlight that names the key that presses the focused widget.
    Ref<Text> hintLabel;
    float margin = 6.f;  // how far the highlight stands out around the widget, canvas units

    // Held, a way repeats after this long, then at this pace (real seconds).
    static constexpr double kRepeatAfter = 0.45;
    static constexpr double kRepeatEvery = 0.14;

    void awake() override;
    void onDestroy() override;
    void update() override;

    // The focused widget's object, or null.
    GameObject* focused() const { return focus_.get(); }
    // Focuses `o` if it is one of the widgets that can be focused now.
    bool focus(GameObject* o);
    // The widgets that can be focused now, in reading order (top to bottom, left to right).
    std::vector<GameObject*> candidates() const;

    // A navigator takes Enter and a controller's A now: the keyboard or a controller is in use
    // and it has something to focus.
    static bool takesConfirm();
    static bool isConfirmKey(Key k) { return k == Key::Enter || k == Key::PadA; }

    // The widget that a step from the screen rectangle `from` towards `way` ((1, 0) right,
    // (0, 1) up) lands on among `rects`, or -1 for none: the rule of the walk.
    static int stepFrom(const Rect& from, Vec2 way, const std::vector<Rect>& rects);

private:
    enum class Way { None, Left, Right, Up, Down, Next };
    bool hasSomethingToFocus() const;
    Way wayAsked();
    void settleFocus(const std::vector<GameObject*>& all);
    void move(Way way, const std::vector<GameObject*>& all);
    void press();
    void placeHighlight();
    bool inUse() const;

    Ref<GameObject> focus_;
    std::vector<Ref<GameObject>> behind_;  // where the focus was before each panel opened over it
    Vec2 lastAxes_{0.f};
    Way held_ = Way::None;
    double heldSince_ = 0.0, lastRepeat_ = 0.0;
    mutable uint64_t candidatesFrame_ = UINT64_MAX;
    mutable std::vector<Ref<GameObject>> candidates_;
    float hintWidth_ = -1.f;  // the key plate's width as made
};

}  // namespace engine
