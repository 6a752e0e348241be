#include "engine/input/Input.h"

#include <set>
#include <utility>

namespace engine {
namespace {

struct State {
    std::map<std::string, float> axes;
    std::map<std::string, float> pendingAxes;
    std::set<Key> held;
    std::set<Key> downThisFrame;
    std::set<Key> heldThisFrame;  // held at the frame's start, or pressed in it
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
    int width = 1280;
    int height = 720;
};

State& st() {
    static State s;
    return s;
}

struct KeyNameEntry {
    Key key;
    const char* name;
};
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

// A watcher sees the feed before it takes effect; false from it drops the feed.
bool watch(const Input::Feed& f) { return !st().watcher || st().watcher(f); }

bool watchKey(Input::Feed::Kind kind, Key k) {
    Input::Feed f;
    f.kind = kind;
    f.key = k;
    return watch(f);
}

}  // namespace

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

InputDevice Input::lastDevice() { return st().device; }
void Input::noteDevice(InputDevice d) {
    Input::Feed f;
    f.kind = Input::Feed::Kind::Device;
    f.device = d;
    if (watch(f)) st().pendingDevice = d;
}
void Input::setFeedWatcher(FeedWatcher w) { st().watcher = std::move(w); }

void Input::wheel(float steps, const Vec2& position) {
    Feed f;
    f.kind = Feed::Kind::Wheel;
    f.value = steps;
    f.position = position;
    if (!watch(f)) return;
    st().pendingWheel += steps;
    st().pendingWheelAt = position;
}
void Input::typeText(const std::string& text) {
    Feed f;
    f.kind = Feed::Kind::Text;
    f.text = text;
    if (watch(f)) st().pendingText += text;
}
void Input::dropFile(const std::string& path) {
    Feed f;
    f.kind = Feed::Kind::Drop;
    f.text = path;
    if (watch(f)) st().pendingDrops.push_back(path);
}
// Like the keys, none of these reach the game while a layer over it takes the input.
float Input::wheelSteps() { return st().takenByLayer ? 0.f : st().wheelNow; }
Vec2 Input::wheelPosition() { return st().wheelAt; }
const std::string& Input::textTyped() {
    static const std::string none;
    return st().takenByLayer ? none : st().textNow;
}
const std::vector<std::string>& Input::droppedFiles() {
    static const std::vector<std::string> none;
    return st().takenByLayer ? none : st().dropsNow;
}

float Input::getAxis(const std::string& name) {
    if (st().takenByLayer) return 0.f;
    auto it = st().axes.find(name);
    return it == st().axes.end() ? 0.f : it->second;
}

bool Input::getKeyDown(Key k) { return !st().takenByLayer && shortcutKeyDown(k); }
bool Input::getKeyThisFrame(Key k) { return !st().takenByLayer && st().heldThisFrame.count(k) != 0; }
bool Input::getKey(Key k) { return !st().takenByLayer && st().held.count(k) != 0; }
bool Input::shortcutKeyDown(Key k) { return st().downThisFrame.count(k) != 0; }

void Input::setTakenByLayer(bool taken) { st().takenByLayer = taken; }
bool Input::takenByLayer() { return st().takenByLayer; }

void Input::setAxis(const std::string& name, float value) {
    Feed f;
    f.axis = name;
    f.value = value;
    if (!watch(f)) return;
    st().pendingAxes[name] = glm::clamp(value, -1.f, 1.f);
}
void Input::keyDown(Key k) {
    if (watchKey(Feed::Kind::KeyDown, k)) st().pendingKeys.push_back({k, true});
}
void Input::keyUp(Key k) {
    if (watchKey(Feed::Kind::KeyUp, k)) st().pendingKeys.push_back({k, false});
}
void Input::pressKey(Key k) {
    if (!watchKey(Feed::Kind::Press, k)) return;
    st().pendingKeys.push_back({k, true});
    st().releaseNextFrame.push_back(k);
}
void Input::pointer(const PointerEvent& e) {
    Feed f;
    f.kind = Feed::Kind::Pointer;
    f.pointer = e;
    if (watch(f)) st().pendingPointers.push_back(e);
}
void Input::setPointerDispatcher(PointerDispatcher d) { st().dispatcher = std::move(d); }

void Input::setClickHandler(ClickHandler h) { st().clickHandler = std::move(h); }
bool Input::click(GameObject* target) {
    return target && st().clickHandler && st().clickHandler(target);
}

void Input::reset() {
    PointerDispatcher keep = std::move(st().dispatcher);
    ClickHandler keepClick = std::move(st().clickHandler);
    int w = st().width, h = st().height;
    st() = State();  // the device, too, starts as the keyboard again
    st().dispatcher = std::move(keep);
    st().clickHandler = std::move(keepClick);
    st().width = w;
    st().height = h;
}

void InputSystem::inputPhase() {
    State& s = st();
    s.downThisFrame.clear();
    s.heldThisFrame = s.held;
    s.wheelNow = std::exchange(s.pendingWheel, 0.f);
    s.wheelAt = s.pendingWheelAt;
    s.textNow = std::exchange(s.pendingText, std::string());
    s.dropsNow = std::exchange(s.pendingDrops, {});
    for (auto& [name, v] : s.pendingAxes) s.axes[name] = v;
    s.pendingAxes.clear();
    // Presses fed last frame come up now, unless they went down again since.
    std::vector<Key> releasing = std::move(s.releaseNextFrame);
    s.releaseNextFrame.clear();
    auto keys = std::move(s.pendingKeys);
    s.pendingKeys.clear();
    for (auto& [k, down] : keys) {
        if (down) {
            if (!s.held.count(k)) s.downThisFrame.insert(k);
            s.held.insert(k);
            s.heldThisFrame.insert(k);
            s.device = isPadKey(k) ? InputDevice::Gamepad : InputDevice::Keyboard;
        } else {
            s.held.erase(k);
        }
    }
    // A press fed this frame releases in the next one.
    for (Key k : releasing) {
        if (!s.downThisFrame.count(k)) s.held.erase(k);
        else s.releaseNextFrame.push_back(k);
    }
    auto pointers = std::move(s.pendingPointers);
    s.pendingPointers.clear();
    for (auto& e : pointers) {
        if (e.phase == PointerPhase::Down) s.device = pointerDevice(e.pointer);
        if (s.dispatcher) s.dispatcher(e);
    }
    if (s.pendingDevice) s.device = *s.pendingDevice;
    s.pendingDevice.reset();
}

int Screen::width() { return st().width; }
int Screen::height() { return st().height; }
void Screen::setSize(int w, int h) {
    st().width = w;
    st().height = h;
}

}  // namespace engine
