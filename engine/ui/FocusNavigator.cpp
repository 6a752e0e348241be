#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Every navigator alive, for the test whether one takes Enter.
std::vector<FocusNavigator*>& all() {
    static std::vector<FocusNavigator*> v;
    return v;
}

// An axis counts as pushed from this far on.
constexpr float kAxisPushed = 0.5f;
// Centres closer than this (pixels) in height stand in one row of the reading order.
constexpr float kSameRow = 12.f;

Rect rectOf(const GameObject* o) {
    auto* rt = o->getComponent<RectTransform>();
    return rt ? rt->screenRect() : Rect{};
}

// A widget a pointer could press now: switched on, interactable, and reached at its centre.
bool pressable(GameObject* o) {
    auto* s = o->getComponent<Selectable>();
    if (!s || !s->interactable() || !s->isActiveAndEnabled()) return false;
    if (!o->getComponent<RectTransform>()) return false;
    const UiSystem* ui = UiSystem::current();
    Graphic* top = ui ? ui->raycast(rectOf(o).center()) : nullptr;
    return top && UiSystem::receiverFor(top->gameObject()) == o;
}

void gather(GameObject* o, std::vector<GameObject*>& out) {
    if (!o->activeInHierarchy()) return;
    if (pressable(o)) out.push_back(o);
    for (size_t i = 0; i < o->childCount(); ++i) gather(o->child(i), out);
}

bool contains(const std::vector<GameObject*>& v, const GameObject* o) {
    return o && std::find(v.begin(), v.end(), o) != v.end();
}

}  // namespace

void FocusNavigator::awake() { all().push_back(this); }

void FocusNavigator::onDestroy() {
    auto& v = all();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool FocusNavigator::inUse() const {
    const InputDevice d = Input::lastDevice();
    return d == InputDevice::Keyboard || d == InputDevice::Gamepad;
}

std::vector<GameObject*> FocusNavigator::candidates() const {
    // Asked for by every shortcut of Enter too, so found once a frame.
    const uint64_t frame = Time::frameCount();
    if (candidatesFrame_ != frame) {
        candidatesFrame_ = frame;
        std::vector<GameObject*> found;
        for (const auto& scope : scopes) {
            if (GameObject* s = scope.get()) gather(s, found);
        }
        std::stable_sort(found.begin(), found.end(), [](GameObject* a, GameObject* b) {
            const Vec2 ca = rectOf(a).center(), cb = rectOf(b).center();
            if (std::abs(ca.y - cb.y) > kSameRow) return ca.y > cb.y;
            return ca.x < cb.x;
        });
        candidates_.assign(found.begin(), found.end());
    }
    std::vector<GameObject*> out;
    for (const auto& c : candidates_) {
        if (GameObject* o = c.get()) out.push_back(o);
    }
    return out;
}

bool FocusNavigator::takesConfirm() {
    for (FocusNavigator* n : all()) {
        if (n->isActiveAndEnabled() && n->inUse() && n->hasSomethingToFocus()) return true;
    }
    return false;
}

bool FocusNavigator::hasSomethingToFocus() const {
    // The focused widget, still pressable, answers without a look over all of them.
    GameObject* f = focus_.get();
    return (f && f->activeInHierarchy() && pressable(f)) || !candidates().empty();
}

bool FocusNavigator::focus(GameObject* o) {
    if (!contains(candidates(), o)) return false;
    focus_ = o;
    return true;
}

int FocusNavigator::stepFrom(const Rect& from, Vec2 way, const std::vector<Rect>& rects) {
    const Vec2 side{-way.y, way.x};
    // How far two rectangles share the band across the way (their rows for a step sideways,
    // their columns for a step up or down).
    auto across = [&](const Rect& r) {
        const float a0 = glm::dot(from.min, side), a1 = glm::dot(from.max(), side);
        const float b0 = glm::dot(r.min, side), b1 = glm::dot(r.max(), side);
        return std::min(std::max(a0, a1), std::max(b0, b1)) - std::max(std::min(a0, a1), std::min(b0, b1));
    };
    int inBand = -1, nearest = -1;
    float bandAhead = 0.f, bandAside = 0.f, nearestDistance = 0.f;
    for (size_t i = 0; i < rects.size(); ++i) {
        const Vec2 d = rects[i].center() - from.center();
        const float ahead = glm::dot(d, way), aside = std::abs(glm::dot(d, side));
        if (ahead <= 1.f) continue;  // not that way
        const int n = static_cast<int>(i);
        if (across(rects[i]) > 0.f) {
            if (inBand < 0 || ahead < bandAhead || (ahead == bandAhead && aside < bandAside)) inBand = n, bandAhead = ahead, bandAside = aside;
        } else if (aside <= 3.f * ahead) {
            const float distance = glm::length(d);
            if (nearest < 0 || distance < nearestDistance) nearest = n, nearestDistance = distance;
        }
    }
    return inBand >= 0 ? inBand : nearest;
}

void FocusNavigator::settleFocus(const std::vector<GameObject*>& all) {
    if (contains(all, focus_.get())) return;
    // Covered by a panel that opened over it, hidden by it, or gone with a panel that closed:
    // kept, and the focus goes back to the latest of those kept that can be focused again.
    if (GameObject* old = focus_.get()) {
        if (behind_.empty() || behind_.back().get() != old) behind_.push_back(old);
        if (behind_.size() > 8) behind_.erase(behind_.begin());
    }
    focus_ = nullptr;
    for (size_t i = behind_.size(); i-- > 0;) {
        if (contains(all, behind_[i].get())) {
            focus_ = behind_[i];
            behind_.resize(i);
            return;
        }
    }
    if (preferred) {
        for (GameObject* p : preferred()) {
            if (contains(all, p)) {
                focus_ = p;
                return;
            }
        }
    }
    if (!all.empty()) focus_ = all.front();
}

FocusNavigator::Way FocusNavigator::wayAsked() {
    Way way = Way::None;
    if (Input::getKeyDown(Key::Left)) way = Way::Left;
    if (Input::getKeyDown(Key::Right)) way = Way::Right;
    if (Input::getKeyDown(Key::Up)) way = Way::Up;
    if (Input::getKeyDown(Key::Down)) way = Way::Down;
    if (Input::getKeyDown(Key::Tab)) way = Way::Next;

    // The axes: the arrow keys and WASD as the window feeds them, a controller's d-pad and
    // stick. An arrow key's press arrives as a key and on its axis in the same frame: one step.
    const Vec2 axes(Input::getAxis("Horizontal"), Input::getAxis("Vertical"));
    Way pushed = Way::None;
    if (std::abs(axes.x) >= kAxisPushed && std::abs(axes.x) >= std::abs(axes.y)) pushed = axes.x > 0.f ? Way::Right : Way::Left;
    else if (std::abs(axes.y) >= kAxisPushed) pushed = axes.y > 0.f ? Way::Up : Way::Down;
    const double now = Engine::get().realtime();
    if (pushed != held_) {
        held_ = pushed;
        heldSince_ = lastRepeat_ = now;
        if (way == Way::None) way = pushed;
    } else if (pushed != Way::None && now - heldSince_ >= kRepeatAfter && now - lastRepeat_ >= kRepeatEvery) {
        lastRepeat_ = now;
        if (way == Way::None) way = pushed;
    }
    return way;
}

void FocusNavigator::move(Way way, const std::vector<GameObject*>& all) {
    GameObject* f = focus_.get();
    if (!f || way == Way::None) return;
    // A slider takes its own way along.
    if (auto* slider = f->getComponent<Slider>(); slider && (way == Way::Left || way == Way::Right)) {
        const float step = slider->wholeNumbers() ? 1.f : (slider->maxValue() - slider->minValue()) / 10.f;
        slider->setValue(slider->value() + (way == Way::Right ? step : -step));
        return;
    }
    if (way == Way::Next) {
        auto it = std::find(all.begin(), all.end(), f);
        focus_ = (it == all.end() || it + 1 == all.end()) ? all.front() : *(it + 1);
        return;
    }
    const Vec2 ways[] = {{0.f, 0.f}, {-1.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {0.f, -1.f}};
    std::vector<Rect> rects;
    for (GameObject* o : all) rects.push_back(rectOf(o));  // the focused one is not ahead of itself
    const int i = stepFrom(rectOf(f), ways[static_cast<int>(way)], rects);
    if (i >= 0) focus_ = all[static_cast<size_t>(i)];
}

void FocusNavigator::press() {
    GameObject* f = focus_.get();
    if (f && !f->getComponent<Slider>()) Input::click(f);
}

void FocusNavigator::update() {
    const Way way = wayAsked();
    const bool confirm = Input::getKeyDown(Key::Enter) || Input::getKeyDown(Key::PadA);
    // All the widgets are looked over when a key asks for them or the focus has gone; else the
    // focused one alone is checked, once a frame.
    GameObject* f = focus_.get();
    const bool settled = f && f->activeInHierarchy() && pressable(f);
    if (!settled || way != Way::None || confirm) {
        const std::vector<GameObject*> now = candidates();
        settleFocus(now);
        if (inUse() && focus_) {
            move(way, now);
            if (confirm) press();
        }
    }
    placeHighlight();
}

void FocusNavigator::placeHighlight() {
    GameObject* h = highlight.get();
    if (!h) return;
    GameObject* f = focus_.get();
    const bool on = f && inUse() && f->activeInHierarchy();
    if (h->activeSelf() != on) h->setActive(on);
    if (!on) return;
    Canvas* canvas = Canvas::rootCanvasOf(h);
    auto* rt = h->getComponent<RectTransform>();
    if (!canvas || !rt) return;
    const float s = canvas->scaleFactor() > 0.f ? canvas->scaleFactor() : 1.f;
    const Rect r = rectOf(f);
    const Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    rt->setAnchoredPosition((r.center() - screen * 0.5f) / s);
    rt->setSizeDelta(r.size / s + Vec2(2.f * margin));
    if (Text* t = hintLabel.get()) {
        const bool slider = f->getComponent<Slider>() != nullptr;
        const InputDevice d = Input::lastDevice();
        const std::string key = slider ? "\u2190 \u2192" : KeyShortcut::hintName(d == InputDevice::Gamepad ? Key::PadA : Key::Enter, d);
        if (t->text() != key) {
            t->setText(key);
            if (GameObject* plate = t->gameObject()->parent()) KeyShortcut::fitPlate(plate->getComponent<RectTransform>(), t, key, hintWidth_);
        }
    }
}

}  // namespace engine
