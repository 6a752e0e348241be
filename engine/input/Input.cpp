/*
 * Gathers what devices feed between frames and turns it into a steady picture that game code reads
 * during the frame. Feeding calls pass through fed(), which asks the watcher, and then only queue
 * into the current system's InputState. InputSystem::inputPhase() drains the queues, first keys,
 * then pointers, then a noted device, and the getters read the result until the next phase. While
 * a layer takes the input, key and axis reads are masked but feeding goes on. The screen size
 * lives apart from this state and changes at once.
 */
#include "engine/input/Input.h"

#include <set>
#include <utility>

namespace engine {

// The pending fields and releaseNextFrame wait for the next input phase. Of the visible fields,
// axes and held last until a feed changes them, while downThisFrame, heldThisFrame, wheelNow,
// textNow and dropsNow are rebuilt in each phase.
struct InputState {
    std::map<std::string, float> axes;
    std::map<std::string, float> pendingAxes;
    std::set<Key> held;
    std::set<Key> downThisFrame;
    std::set<Key> heldThisFrame;  // held at the frame's start, or pressed in it
    // Kept as an ordered list, so a key that goes down and up between two phases still registers
    // its press before the release.
    std::vector<std::pair<Key, bool>> pendingKeys;  // (key, down)
    std::vector<Key> releaseNextFrame;
    std::vector<PointerEvent> pendingPointers;
    InputDevice device = InputDevice::Keyboard;
    std::optional<InputDevice> pendingDevice;
    Input::PointerDispatcher dispatcher;
    Input::ClickHandler clickHandler;
    Input::FeedWatcher watcher;
    bool takenByLayer = false;
    float pendingWheel = 0.f, wheelNow = 0.f;
    Vec2 pendingWheelAt{0.f}, wheelAt{0.f};
    std::string pendingText, textNow;
    std::vector<std::string> pendingDrops, dropsNow;
};

namespace {

// The current input system's state; null while there is none.
InputState* st() {
    InputSystem* s = InputSystem::current();
    return s ? &s->state() : nullptr;
}

struct ScreenSize {
    int width = 1280;
    int height = 720;
};
ScreenSize& screenSize() {
    static ScreenSize s;
    return s;
}

struct KeyNameEntry {
    Key key;
    const char* name;
};
// Searched in both directions by keyFromName and keyName. A key added to the enum needs an entry
// here, or it prints as "?" and cannot be found by name.
constexpr KeyNameEntry kKeyNames[] = {
    {Key::Escape, "Escape"}, {Key::Left, "Left"}, {Key::Right, "Right"}, {Key::Up, "Up"},
    {Key::Down, "Down"},     {Key::A, "A"},       {Key::D, "D"},         {Key::W, "W"},
    {Key::S, "S"},           {Key::Space, "Space"}, {Key::Enter, "Enter"}, {Key::F11, "F11"},
    {Key::F12, "F12"},       {Key::B, "B"},       {Key::J, "J"},         {Key::K, "K"},
    {Key::L, "L"},           {Key::N, "N"},       {Key::Q, "Q"},         {Key::R, "R"},         {Key::V, "V"},
    {Key::Tab, "Tab"},       {Key::PadA, "PadA"}, {Key::PadX, "PadX"},   {Key::PadY, "PadY"},
    {Key::Z, "Z"},           {Key::Y, "Y"},       {Key::F5, "F5"},       {Key::Plus, "Plus"},
    {Key::Minus, "Minus"},   {Key::Backspace, "Backspace"}, {Key::Delete, "Delete"},
    {Key::Ctrl, "Ctrl"},     {Key::Shift, "Shift"},
    {Key::C, "C"},           {Key::O, "O"},
};

// A feed takes effect only with an input system, and when its watcher (if any) lets it through.
InputState* fed(const Input::Feed& f) {
    InputState* s = st();
    // The watcher runs here, so a feeding call must come through fed() once only, or a recording
    // would hold the feed twice. Null means the feed is dropped.
    return s && (!s->watcher || s->watcher(f)) ? s : nullptr;
}

InputState* fedKey(Input::Feed::Kind kind, Key k) {
    Input::Feed f;
    f.kind = kind;
    f.key = k;
    return fed(f);
}

}  // namespace

// The match is exact, case included: "Escape" is found, "escape" gives nullopt.
std::optional<Key> keyFromName(const std::string& name) {
    for (auto& e : kKeyNames) {
        if (name == e.name) return e.key;
    }
    return std::nullopt;
}

const char* keyName(Key k) {
    for (auto& e : kKeyNames) {
        if (e.key == k) return e.name;
    }
    return "?";
}

bool isPadKey(Key k) { return k == Key::PadA || k == Key::PadX || k == Key::PadY; }

InputDevice pointerDevice(int pointer) { return pointer == 0 ? InputDevice::Mouse : InputDevice::Touch; }

InputDevice Input::lastDevice() {
    const InputState* s = st();
    return s ? s->device : InputDevice::Keyboard;
}
void Input::noteDevice(InputDevice d) {
    Input::Feed f;
    f.kind = Input::Feed::Kind::Device;
    f.device = d;
    if (InputState* s = fed(f)) s->pendingDevice = d;
}
void Input::setFeedWatcher(FeedWatcher w) {
    if (InputState* s = st()) s->watcher = std::move(w);
}

void Input::wheel(float steps, const Vec2& position) {
    Feed f;
    f.kind = Feed::Kind::Wheel;
    f.value = steps;
    f.position = position;
    if (InputState* s = fed(f)) {
        // Turns between two phases add up, but the last position wins: 1 step at A, then 2 at B,
        // read as 3 steps at B.
        s->pendingWheel += steps;
        s->pendingWheelAt = position;
    }
}
void Input::typeText(const std::string& text) {
    Feed f;
    f.kind = Feed::Kind::Text;
    f.text = text;
    if (InputState* s = fed(f)) s->pendingText += text;
}
void Input::dropFile(const std::string& path) {
    Feed f;
    f.kind = Feed::Kind::Drop;
    f.text = path;
    if (InputState* s = fed(f)) s->pendingDrops.push_back(path);
}
// Like the keys, none of these reach the game while a layer over it takes the input.
float Input::wheelSteps() {
    const InputState* s = st();
    return s && !s->takenByLayer ? s->wheelNow : 0.f;
}
Vec2 Input::wheelPosition() {
    const InputState* s = st();
    return s ? s->wheelAt : Vec2(0.f);
}
// The reference points into the live state, whose text is replaced in the next input phase; copy
// it to keep it longer.
const std::string& Input::textTyped() {
    static const std::string none;
    const InputState* s = st();
    return s && !s->takenByLayer ? s->textNow : none;
}
const std::vector<std::string>& Input::droppedFiles() {
    static const std::vector<std::string> none;
    const InputState* s = st();
    return s && !s->takenByLayer ? s->dropsNow : none;
}

float Input::getAxis(const std::string& name) {
    const InputState* s = st();
    if (!s || s->takenByLayer) return 0.f;
    auto it = s->axes.find(name);
    return it == s->axes.end() ? 0.f : it->second;
}

bool Input::getKeyDown(Key k) { return !takenByLayer() && shortcutKeyDown(k); }
bool Input::getKeyThisFrame(Key k) {
    const InputState* s = st();
    return s && !s->takenByLayer && s->heldThisFrame.count(k) != 0;
}
// Shows the state after the phase's key events: a key pressed and let go between two phases reads
// false here, though getKeyDown reads true.
bool Input::getKey(Key k) {
    const InputState* s = st();
    return s && !s->takenByLayer && s->held.count(k) != 0;
}
bool Input::shortcutKeyDown(Key k) {
    const InputState* s = st();
    return s && s->downThisFrame.count(k) != 0;
}

void Input::setTakenByLayer(bool taken) {
    if (InputState* s = st()) s->takenByLayer = taken;
}
bool Input::takenByLayer() {
    const InputState* s = st();
    return s && s->takenByLayer;
}

void Input::setAxis(const std::string& name, float value) {
    Feed f;
    f.axis = name;
    f.value = value;
    // The watcher has already seen the raw value; only the stored one is clamped, so 1.7 becomes
    // 1. A later value for the same axis replaces one still waiting.
    if (InputState* s = fed(f)) s->pendingAxes[name] = glm::clamp(value, -1.f, 1.f);
}
void Input::keyDown(Key k) {
    if (InputState* s = fedKey(Feed::Kind::KeyDown, k)) s->pendingKeys.push_back({k, true});
}
void Input::keyUp(Key k) {
    if (InputState* s = fedKey(Feed::Kind::KeyUp, k)) s->pendingKeys.push_back({k, false});
}
// Reported to the watcher as a single Press, not as a down and an up; the release is scheduled
// here and carried out by inputPhase.
void Input::pressKey(Key k) {
    InputState* s = fedKey(Feed::Kind::Press, k);
    if (!s) return;
    s->pendingKeys.push_back({k, true});
    s->releaseNextFrame.push_back(k);
}
void Input::pointer(const PointerEvent& e) {
    Feed f;
    f.kind = Feed::Kind::Pointer;
    f.pointer = e;
    if (InputState* s = fed(f)) s->pendingPointers.push_back(e);
}
// Kept in the current system's state, so it has no effect unless an InputSystem exists by then.
void Input::setPointerDispatcher(PointerDispatcher d) {
    if (InputState* s = st()) s->dispatcher = std::move(d);
}

void Input::setClickHandler(ClickHandler h) {
    if (InputState* s = st()) s->clickHandler = std::move(h);
}
// Runs the handler at once, without the queue or the watcher. A null target, no input system or no
// handler gives false.
bool Input::click(GameObject* target) {
    InputState* s = st();
    return target && s && s->clickHandler && s->clickHandler(target);
}

void Input::reset() {
    InputState* s = st();
    if (!s) return;
    // Both are moved out first because assigning a fresh InputState would drop them, and the UI
    // would get no more pointers or clicks.
    PointerDispatcher keep = std::move(s->dispatcher);
    ClickHandler keepClick = std::move(s->clickHandler);
    *s = InputState();
    s->dispatcher = std::move(keep);
    s->clickHandler = std::move(keepClick);
}

InputSystem::InputSystem() : state_(std::make_unique<InputState>()) {}
// Defined here because unique_ptr needs the complete InputState to delete it, and the header only
// declares that type.
InputSystem::~InputSystem() = default;

void InputSystem::inputPhase() {
    InputState& s = *state_;
    s.downThisFrame.clear();
    // Copied before the key events are applied, so a key released in this phase still counts as
    // held during the frame.
    s.heldThisFrame = s.held;
    // Taking the value also zeroes the queue, so a frame without a new turn reads 0 steps.
    s.wheelNow = std::exchange(s.pendingWheel, 0.f);
    s.wheelAt = s.pendingWheelAt;
    s.textNow = std::exchange(s.pendingText, std::string());
    s.dropsNow = std::exchange(s.pendingDrops, {});
    // Only axes fed since the last phase change; a stick held still keeps its value without being
    // fed again.
    for (auto& [name, v] : s.pendingAxes) s.axes[name] = v;
    s.pendingAxes.clear();
    // Presses fed last frame come up now, unless they went down again since.
    std::vector<Key> releasing = std::move(s.releaseNextFrame);
    s.releaseNextFrame.clear();
    auto keys = std::move(s.pendingKeys);
    s.pendingKeys.clear();
    for (auto& [k, down] : keys) {
        if (down) {
            // A repeated down for a key already held is no new press, so keyboard auto-repeat does
            // not trigger getKeyDown again.
            if (!s.held.count(k)) s.downThisFrame.insert(k);
            s.held.insert(k);
            s.heldThisFrame.insert(k);
            // Escape counts as the keyboard even when a controller button sent it; noteDevice
            // corrects that at the end of the phase.
            s.device = isPadKey(k) ? InputDevice::Gamepad : InputDevice::Keyboard;
        } else {
            s.held.erase(k);
        }
    }
    // A press fed this frame releases in the next one.
    for (Key k : releasing) {
        // For a key not held before, a pressKey fed before phase 10 goes down in 10, is put back
        // on the list here, and leaves held in phase 11.
        if (!s.downThisFrame.count(k)) s.held.erase(k);
        else s.releaseNextFrame.push_back(k);
    }
    // Moved out before the loop because the dispatcher runs outside code: a pointer fed from there
    // joins the next phase's queue instead of growing the list being walked.
    auto pointers = std::move(s.pendingPointers);
    s.pendingPointers.clear();
    for (auto& e : pointers) {
        // Only a press changes the device; drags and releases leave it alone.
        if (e.phase == PointerPhase::Down) s.device = pointerDevice(e.pointer);
        if (s.dispatcher) s.dispatcher(e);
    }
    // Applied last, so a noted device wins over the keys and pointers of the same phase.
    if (s.pendingDevice) s.device = *s.pendingDevice;
    s.pendingDevice.reset();
}

int Screen::width() { return screenSize().width; }
int Screen::height() { return screenSize().height; }
void Screen::setSize(int w, int h) {
    screenSize().width = w;
    screenSize().height = h;
}

}  // namespace engine
