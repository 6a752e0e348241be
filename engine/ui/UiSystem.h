#pragma once
// The UI's part of the frame: pointer dispatch and scripted clicks in the input phase, and the
// canvas layout brought up to date with the screen size before each dispatch and again in the
// animation phase (so the renderer draws the current layout).
//
// Pointer routing, per pointer (the mouse, or one finger):
// - Down: the hit is the top-most raycast-target graphic under the pointer on the screen
//   canvases (later canvases in drawing order first, then later graphics in the hierarchy).
//   The press goes to the receiver: the hit object or its nearest ancestor that carries an
//   active PointerHandler component. A hit without a receiver swallows the press; nothing
//   under the hit gets it.
// - Drag and Up go to the receiver of that pointer's press, wherever the pointer is now, as long
//   as its handlers are active and enabled. An Up over the same receiver also counts as a click.
// - A Down for a pointer that is already down releases the old press first (without a click).
// - The mouse's right button (kSecondaryPointer) reaches only handlers that take it
//   (PointerHandler::takesSecondaryPointer); to every other one it is as if nothing happened,
//   so no button is pressed by it.
//   Drags and Ups of a pointer that is not down are ignored.
//
// A scripted click (Input::click on an object) sends Down, Up and Click straight to the
// receiver at or above that object, at the centre of its rectangle, pointer id -1. It reports
// false when there is no active receiver there.
//
// While a canvas that takes all input is up (Canvas::setTakesAllInput), the raycast stops at
// it, a scripted click on an object below it is refused, presses held on widgets below it are
// let go, and game code reads no axis and no key; each input phase (and each dispatch) sees to
// it, so the frame a layer comes or goes the game's input follows at once.
//
// The system owns the live sets of the UI: the canvases that are switched on and the key
// shortcuts that are awake join the current one (CurrentSystem). Make it after the InputSystem,
// whose pointer dispatch and clicks it takes over.

#include <map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/LiveSet.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class KeyShortcut;

class UiSystem : public EngineSystem, public CurrentSystem<UiSystem> {
public:
    // Takes over Input's pointer dispatcher and click handler for its lifetime.
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void inputPhase() override { followInputTaker(); }
    void animationPhase(float dt) override;
    void sceneUnloading() override { presses_.clear(); }

    // The canvases that are switched on, in the order they were switched on.
    LiveSet<Canvas>& canvases() { return canvases_; }
    // Every key shortcut awake, in the order they woke (KeyShortcut::winnerFor).
    LiveSet<KeyShortcut>& shortcuts() { return shortcuts_; }

    // Brings every root screen canvas up to date with the screen size.
    void refreshAll();
    // Root canvases that are switched on, in drawing order: world canvases, then screen
    // canvases by sort order (equal orders in the order they were switched on).
    std::vector<Canvas*> rootsInDrawOrder() const;
    // The top-most switched-on root screen canvas that takes all input; null when none does.
    Canvas* inputTaker() const;

    void dispatch(const PointerEvent& e);
    bool click(GameObject* target);

    // The top-most raycast-target graphic under a screen point, or null. A part kept for
    // another input device (DeviceGroup.h) lets pointers through; `parts` AlsoHidden counts it
    // as there, which is what a key press asks: would the button be reached were it shown.
    Graphic* raycast(const Vec2& screen, Canvas::Parts parts = Canvas::Parts::Shown) const;
    // The graphics raycast() tries, top-most first: raycast(p, parts) is the first of them under
    // p. For asking about many points with one walk of the interface.
    std::vector<Graphic*> raycastTargets(Canvas::Parts parts = Canvas::Parts::Shown) const;
    // The object that receives pointer events aimed at `o`: `o` or its nearest ancestor with an
    // active and enabled PointerHandler; null if none.
    static GameObject* receiverFor(GameObject* o);
    // The receiver of a pointer that is down now; null when it is up or its receiver is gone.
    GameObject* pressedBy(int pointerId) const;

private:
    struct Press {
        Ref<GameObject> receiver;
        Vec2 pressPosition{0.f};
        Vec2 last{0.f};
    };
    enum class Call { Down, Up, Drag, Click };
    static void send(GameObject* receiver, Call call, const PointerEventData& data);
    // Whether `o` is on the canvas that takes all input or on one drawn over it (true while no
    // canvas takes it).
    bool reachable(GameObject* o, Canvas* taker) const;
    // Tells Input whether a layer takes all input now, and lets go of presses below it.
    void followInputTaker();
    void release(int pointerId, Press press, const Vec2& at, bool maybeClick);

    std::map<int, Press> presses_;
    LiveSet<Canvas> canvases_;
    LiveSet<KeyShortcut> shortcuts_;
};

}  // namespace engine
