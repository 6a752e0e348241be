#include "engine/ui/KeyShortcut.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// The frame in which each key last pressed a button.
std::map<Key, uint64_t>& taken() {
    static std::map<Key, uint64_t> m;
    return m;
}

// The graphics a pointer could reach this frame, top-most first: every shortcut asks whether
// its centre reaches its own button, and one walk of the interface a frame answers them all.
// A press made by a shortcut may change the interface (a menu opens): the next asks walk it anew.
// Each graphic's box on the screen, a little widened, passes by the points it cannot contain
// before the exact test.
struct Target {
    Ref<Graphic> graphic;
    Vec2 lo{0.f}, hi{0.f};
    bool boxed = false;  // lo and hi found (the first time a point is tested against it)
};
struct Targets {
    uint64_t frame = UINT64_MAX;
    std::vector<Target> graphics;
};
Targets& targets() {
    static Targets t;
    return t;
}

Graphic* hitAt(const UiSystem& ui, const Vec2& screen) {
    Targets& t = targets();
    const uint64_t frame = Time::frameCount();
    if (t.frame != frame) {
        t.frame = frame;
        t.graphics.clear();
        for (Graphic* g : ui.raycastTargets(Canvas::Parts::AlsoHidden)) t.graphics.push_back({g});
    }
    constexpr float kMargin = 0.5f;  // pixels: far more than the two tests' rounding
    for (Target& target : t.graphics) {
        Graphic* g = target.graphic.get();
        RectTransform* rt = g ? g->rectTransform() : nullptr;
        if (!rt) continue;  // gone since the walk
        if (!target.boxed) {
            const Rect box = rt->screenRect();
            target.lo = box.min - Vec2(kMargin);
            target.hi = box.max() + Vec2(kMargin);
            target.boxed = true;
        }
        if (screen.x < target.lo.x || screen.y < target.lo.y || screen.x > target.hi.x || screen.y > target.hi.y) continue;
        if (rt->containsScreenPoint(screen)) return g;
    }
    return nullptr;
}

std::function<std::string(const std::string&)>& wording() {
    static std::function<std::string(const std::string&)> w;
    return w;
}

std::string englishName(Key k, InputDevice device) {
    switch (k) {
        case Key::Escape: return device == InputDevice::Gamepad ? "B" : "Esc";
        case Key::PadA: return "A";
        case Key::PadX: return "X";
        case Key::PadY: return "Y";
        default: return keyName(k);
    }
}

}  // namespace

// Every shortcut awake is among the UI system's, to find the one of highest priority for a key.
// A shortcut made or gone (a scene built or unloaded, a new run whose frames count from the
// start again) walks the interface anew.
void KeyShortcut::awake() {
    if (UiSystem* ui = UiSystem::current()) ui->shortcuts().add(this, awake_);
    targets().frame = UINT64_MAX;
}

void KeyShortcut::onDestroy() {
    targets().frame = UINT64_MAX;
    awake_.leave();
}

bool KeyShortcut::ready() const {
    // Asked for by every other shortcut of the same key, so worked out once a frame.
    const uint64_t frame = Time::frameCount();
    if (readyFrame_ != frame) {
        readyFrame_ = frame;
        ready_ = computeReady();
    }
    return ready_;
}

bool KeyShortcut::computeReady() const {
    if (!isActiveAndEnabled()) return false;
    auto* s = gameObject()->getComponent<Selectable>();
    if (!s || !s->interactable() || !s->isActiveAndEnabled()) return false;
    // A pointer at the button's centre must reach it: a panel over it (an advert, a notice)
    // keeps its keys from it as it keeps the clicks. A button kept for the touch screen while
    // another device is in use is not drawn but still takes its keys.
    auto* rt = gameObject()->getComponent<RectTransform>();
    const UiSystem* ui = UiSystem::current();
    if (!rt || !ui) return false;
    Graphic* top = hitAt(*ui, rt->screenRect().center());
    return top && UiSystem::receiverFor(top->gameObject()) == gameObject();
}

bool KeyShortcut::answers(Key k) const { return std::find(keys.begin(), keys.end(), k) != keys.end(); }

KeyShortcut* KeyShortcut::winnerFor(Key k) {
    // While a highlight walks a menu, Enter presses the highlighted widget.
    if (FocusNavigator::isConfirmKey(k) && FocusNavigator::takesConfirm()) return nullptr;
    // The first ready shortcut of the highest priority takes the press; ties go to the one
    // made first, so the press lands on exactly one button.
    KeyShortcut* winner = nullptr;
    UiSystem* ui = UiSystem::current();
    if (!ui) return nullptr;
    for (KeyShortcut* s : ui->shortcuts().items()) {
        if (!s->answers(k) || !s->ready()) continue;
        if (!winner || s->priority > winner->priority) winner = s;
    }
    return winner;
}

void KeyShortcut::took(Key k) { taken()[k] = Time::frameCount(); }

bool KeyShortcut::takes(Key k) {
    if (!Input::getKeyDown(k)) return false;
    auto it = taken().find(k);
    return (it != taken().end() && it->second == Time::frameCount()) || winnerFor(k) != nullptr;
}

std::string KeyShortcut::hintName(Key k, InputDevice device) {
    const std::string name = englishName(k, device);
    return wording() ? wording()(name) : name;
}

bool KeyShortcut::keyOf(Key k, InputDevice device) {
    return device == InputDevice::Gamepad ? (isPadKey(k) || k == Key::Escape) : !isPadKey(k);
}

std::string KeyShortcut::firstKeyName(InputDevice device) const {
    for (Key k : keys) {
        if (keyOf(k, device)) return hintName(k, device);
    }
    return "";
}

void KeyShortcut::setHintWording(std::function<std::string(const std::string& name)> w) { wording() = std::move(w); }

void KeyShortcut::update() {
    showHint();
    for (Key k : keys) {
        if (!Input::shortcutKeyDown(k) || winnerFor(k) != this) continue;
        took(k);
        Input::click(gameObject());
        targets().frame = UINT64_MAX;
        return;  // one press of one button per frame, even when two of its keys went down
    }
}

void KeyShortcut::showHint() {
    GameObject* h = hint.get();
    if (!h) return;
    const InputDevice d = Input::lastDevice();
    std::string text;
    if (d == InputDevice::Keyboard || d == InputDevice::Gamepad) {
        for (Key k : keys) {
            if (keyOf(k, d) && winnerFor(k) == this) {
                text = hintName(k, d);
                break;
            }
        }
    }
    const bool on = !text.empty();
    if (h->activeSelf() != on) h->setActive(on);
    if (Text* t = hintLabel.get(); t && on && t->text() != text) {
        t->setText(text);
        fitHint(text);
    }
}

void KeyShortcut::fitHint(const std::string& text) {
    fitPlate(hint.get() ? hint.get()->getComponent<RectTransform>() : nullptr, hintLabel.get(), text, hintWidth_);
}

void KeyShortcut::fitPlate(RectTransform* plate, Text* label, const std::string& text, float& madeWidth) {
    if (!plate || !label) return;
    if (madeWidth < 0.f) madeWidth = plate->sizeDelta().x;
    constexpr float kPadding = 16.f;  // room on both sides of the name
    const float width = std::max(madeWidth, Text::roughWidth(text, label->fontSize()) + kPadding);
    if (plate->sizeDelta().x != width) plate->setSizeDelta({width, plate->sizeDelta().y});
}

}  // namespace engine
