#pragma once
// Player input as the game reads it: the two axes "Horizontal" and "Vertical", keys (Escape is
// the back key), and pointers (the mouse is pointer 0; every touch finger is a pointer of its
// own). Devices (SDL in the window game, the script in headless runs) feed it; the frame's input
// phase makes what was fed visible to game code and hands pointer events to the UI.
//
// The state is the current InputSystem's (CurrentSystem): a run that makes its systems anew
// starts with nothing held and the keyboard as the last device. While there is none, game code
// reads no input and what devices feed is dropped.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
struct InputState;

// Keyboard keys by position, and the game controller's face buttons (PadA, PadX, PadY). The
// controller's Back, B and Start buttons arrive as Escape, the back key.
enum class Key {
    Escape, Left, Right, Up, Down, A, D, W, S, Space, Enter, F11, F12,
    B, J, K, L, N, Q, R, V, Tab,
    PadA, PadX, PadY,
    // Keys of the level workshop: undo (Z, Y with Ctrl), test play (F5), zoom (Plus, Minus),
    // and editing a name (Backspace, Delete). Ctrl and Shift are either side's.
    Z, Y, F5, Plus, Minus, Backspace, Delete, Ctrl, Shift,
    // The main menu's character choice and settings.
    C, O,
};

// The kind of device the player used last: the key hints beside the on-screen buttons show
// while it is the keyboard or a controller, and hide after a touch or a mouse press; the
// on-screen joystick and action buttons show only while it is a touch screen. The mouse is
// pointer 0, every other pointer is a finger on a touch screen.
enum class InputDevice { Keyboard, Gamepad, Mouse, Touch };

// The device of a pointer by its number: the mouse for 0, a touch finger for any other.
InputDevice pointerDevice(int pointer);

// True for the controller's buttons.
bool isPadKey(Key k);

// "Escape" -> Key::Escape; nullopt for a name that is not a key.
std::optional<Key> keyFromName(const std::string& name);
const char* keyName(Key k);

enum class PointerPhase { Down, Drag, Up };

// The mouse's right button is a pointer of its own beside the left one (pointer 0), with a
// number no finger gets: what takes it may treat it otherwise (the level workshop erases with
// it); buttons take no clicks from it.
inline constexpr int kSecondaryPointer = 999;

struct PointerEvent {
    int pointer = 0;
    PointerPhase phase = PointerPhase::Down;
    Vec2 position{0.f};  // screen pixels, origin at the lower-left corner
    // False for an Up that did not say where: the pointer is released where it last was.
    bool hasPosition = true;
};

class Input {
public:
    // --- read by game code ---
    static float getAxis(const std::string& name);
    // The key went down during this frame.
    static bool getKeyDown(Key k);
    static bool getKey(Key k);
    // The key was held at some moment of this frame's input: held as it began, or pressed in
    // it, even if let go again. A chord tapped faster than a frame (Ctrl+Z, with Ctrl let go in
    // the frame Z went down) still reads as one.
    static bool getKeyThisFrame(Key k);
    // The device of the last key press or pointer press (the keyboard until something else). A
    // pointer's press counts before it is handed to the UI, so what shows for that device
    // (the touch controls for a finger) already takes that very press.
    static InputDevice lastDevice();

    // --- fed by devices (take effect at the next input phase) ---
    static void setAxis(const std::string& name, float value);
    static void keyDown(Key k);
    static void keyUp(Key k);
    // A press that goes down now and up by itself in the following frame.
    static void pressKey(Key k);
    static void pointer(const PointerEvent& e);
    // A device was used that feeds no key of its own here (a controller's stick or Back); it
    // counts as the last device from the next input phase on, after that phase's keys.
    static void noteDevice(InputDevice d);
    // The mouse wheel turned by `steps` notches (positive: away from the player) with the
    // pointer at `position` (screen pixels).
    static void wheel(float steps, const Vec2& position);
    // Text typed on the keyboard (UTF-8), as the system composed it.
    static void typeText(const std::string& text);
    // A file was dropped on the window.
    static void dropFile(const std::string& path);

    // --- read by game code: what the wheel, the typing and the drops did this frame ---
    static float wheelSteps();
    static Vec2 wheelPosition();
    static const std::string& textTyped();
    static const std::vector<std::string>& droppedFiles();

    // --- watching the devices (a recording of a run) ---
    // What a device fed, as it reaches one of the feeding calls above.
    struct Feed {
        enum class Kind { Axis, KeyDown, KeyUp, Press, Pointer, Device, Wheel, Text, Drop };
        Kind kind = Kind::Axis;
        std::string axis;
        float value = 0.f;  // an axis value, the wheel's steps
        Vec2 position{0.f};  // where the wheel turned
        std::string text;    // the text typed, the file dropped
        Key key = Key::Escape;
        PointerEvent pointer;
        InputDevice device = InputDevice::Keyboard;
    };
    // Sees every feed from now on, before it takes effect, and lets it through by returning
    // true; an empty function stops watching.
    using FeedWatcher = std::function<bool(const Feed&)>;
    static void setFeedWatcher(FeedWatcher w);

    // --- the input phase ---
    // Hands queued pointer events to whoever dispatches them (the UI).
    using PointerDispatcher = std::function<void(const PointerEvent&)>;
    static void setPointerDispatcher(PointerDispatcher d);
    // A whole click (down and up) on the widget of `target`, as the UI defines it. Returns
    // false when nothing there takes clicks.
    using ClickHandler = std::function<bool(GameObject* target)>;
    static void setClickHandler(ClickHandler h);
    static bool click(GameObject* target);
    // Forgets what the current input system holds of the devices (keys, axes, pointers, the
    // wheel, typing, drops; the last device is the keyboard again), as when it was made, for a
    // level started afresh within a run; who takes the pointers and clicks stays.
    static void reset();

    // --- a layer over the game that takes all input (a full-screen advert) ---
    // While it is up the game reads no input: getAxis reads 0, getKey and getKeyDown read
    // false. The devices go on feeding as before, so what they still hold is there again once
    // the layer goes. The UI's key shortcuts read the keys through shortcutKeyDown: a shortcut
    // presses only a button that a pointer could reach, which is then one of the layer's own.
    // The UI sets it in every input phase (see Canvas::setTakesAllInput).
    static void setTakenByLayer(bool taken);
    static bool takenByLayer();
    static bool shortcutKeyDown(Key k);
};

// Register once per engine; holds the input state and runs the input phase.
class InputSystem : public EngineSystem, public CurrentSystem<InputSystem> {
public:
    InputSystem();
    ~InputSystem() override;

    void inputPhase() override;
    // What Input reads and feeds (a type of Input.cpp's own).
    InputState& state() { return *state_; }

private:
    std::unique_ptr<InputState> state_;
};

// The size of the screen (or of the headless run's virtual screen) in pixels: the device's,
// set by the window or the driver, and kept across runs.
class Screen {
public:
    static int width();
    static int height();
    static void setSize(int w, int h);
};

}  // namespace engine
