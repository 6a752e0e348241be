/*
 * Routes pointer events and scripted clicks to the handler components of game objects, and keeps
 * the canvas layout current for them. dispatch() refreshes the layout, drops presses that a layer
 * taking all input has cut off, and then works on presses_, which holds one entry per pointer from
 * its Down to its Up. Down finds its target through raycast() and receiverFor(); Drag and Up reuse
 * the stored receiver. click() goes straight to a receiver and leaves presses_ alone. Both end in
 * send(), whose handlers may change the interface.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

template <class F>
void forEachHandler(GameObject* o, F&& f) {
    // By index: a handler may add components to its object (components only go with it).
    const auto& comps = o->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (auto* h = dynamic_cast<PointerHandler*>(c); h && c->isActiveAndEnabled()) {
            // The callback returns false to end the walk early: hasHandler() needs just one match,
            // while send() returns true to see them all.
            if (!f(c, h)) return;
        }
    }
}

bool hasHandler(GameObject* o) {
    bool found = false;
    forEachHandler(o, [&](Component*, PointerHandler*) {
        found = true;
        return false;
    });
    return found;
}

}  // namespace

UiSystem::UiSystem() {
    // Both lambdas capture this, so the destructor has to replace them with empty ones before the
    // object is gone.
    Input::setPointerDispatcher([this](const PointerEvent& e) { dispatch(e); });
    Input::setClickHandler([this](GameObject* target) { return click(target); });
}

UiSystem::~UiSystem() {
    Input::setPointerDispatcher({});
    Input::setClickHandler({});
}

void UiSystem::animationPhase(float) { refreshAll(); }

void UiSystem::refreshAll() {
    // A layout may switch canvases on or off: the walk goes over the ones on when it began.
    const std::vector<Canvas*> on = canvases_.items();
    for (Canvas* c : on) c->refresh();
}

std::vector<Canvas*> UiSystem::rootsInDrawOrder() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_.items()) {
        if (c->isRoot()) roots.push_back(c);
    }
    // World canvases first (they are part of the scene); screen canvases over them by order.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
        bool sa = a->renderMode() == Canvas::RenderMode::ScreenOverlay;
        bool sb = b->renderMode() == Canvas::RenderMode::ScreenOverlay;
        // Between modes the sort order does not count: world 5, screen 2, screen 0 come out as
        // world 5, screen 0, screen 2. Within one mode the lower order is drawn first, and the
        // stable sort leaves equal orders as they were switched on.
        if (sa != sb) return !sa;
        return a->sortOrder() < b->sortOrder();
    });
    return roots;
}

Canvas* UiSystem::inputTaker() const {
    const auto roots = rootsInDrawOrder();
    // Walks from the last drawn canvas down, so the first match is the top-most one.
    for (auto c = roots.rbegin(); c != roots.rend(); ++c) {
        if ((*c)->takesAllInput() && (*c)->renderMode() == Canvas::RenderMode::ScreenOverlay) return *c;
    }
    return nullptr;
}

Graphic* UiSystem::raycast(const Vec2& screen, Canvas::Parts parts) const {
    for (Graphic* g : raycastTargets(parts)) {
        RectTransform* rt = g->rectTransform();
        if (rt && rt->containsScreenPoint(screen)) return g;
    }
    return nullptr;
}

std::vector<Graphic*> UiSystem::raycastTargets(Canvas::Parts parts) const {
    std::vector<Graphic*> targets;
    auto roots = rootsInDrawOrder();
    const Canvas* taker = inputTaker();
    for (auto c = roots.rbegin(); c != roots.rend(); ++c) {
        if ((*c)->renderMode() != Canvas::RenderMode::ScreenOverlay) continue;
        auto graphics = (*c)->graphicsInDrawOrder(parts);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if ((*g)->raycastTarget()) targets.push_back(*g);
        }
        // The break comes after the taker's own graphics were added, so its widgets can still be
        // hit. The taker is a screen overlay, so the mode check above cannot skip it.
        if (*c == taker) break;  // nothing below a layer that takes all input
    }
    return targets;
}

bool UiSystem::reachable(GameObject* o, Canvas* taker) const {
    if (!taker) return true;
    const Canvas* root = o ? Canvas::rootCanvasOf(o) : nullptr;
    if (!root) return false;
    const auto roots = rootsInDrawOrder();
    const auto at = std::find(roots.begin(), roots.end(), root);
    // Later in the drawing order means nearer the top. With roots A, taker, B, an object on A (0
    // against 1) is refused, while those on the taker (1) or on B (2) pass. A root that is not in
    // the list, such as one switched off, is refused too.
    return at != roots.end() && at >= std::find(roots.begin(), roots.end(), taker);
}

void UiSystem::followInputTaker() {
    Canvas* taker = inputTaker();
    // Input is told on each call, also when there is no taker, so that the game gets its axes and
    // keys back once the layer is gone.
    Input::setTakenByLayer(taker != nullptr);
    if (!taker) return;
    for (auto it = presses_.begin(); it != presses_.end();) {
        if (reachable(it->second.receiver.get(), taker)) {
            ++it;
            continue;
        }
        const int pointer = it->first;
        const Press press = it->second;
        it = presses_.erase(it);
        // The receiver gets an Up at the pointer's last known position, with a zero delta and no
        // Click. A press without a receiver is dropped here as well, since reachable() refuses
        // null while a taker is up.
        release(pointer, press, press.last, false);
    }
}

GameObject* UiSystem::receiverFor(GameObject* o) {
    for (; o; o = o->parent()) {
        if (hasHandler(o)) return o;
    }
    return nullptr;
}

GameObject* UiSystem::pressedBy(int pointerId) const {
    auto it = presses_.find(pointerId);
    return it == presses_.end() ? nullptr : it->second.receiver.get();
}

// Calls the handlers of one object. A handler may switch objects off or destroy them, so each
// is looked up again through a handle before its call.
void UiSystem::send(GameObject* receiver, Call call, const PointerEventData& data) {
    if (!receiver) return;
    // The targets are collected before the first call, so a handler added by one of these calls
    // does not get the current event.
    std::vector<Ref<Component>> targets;
    forEachHandler(receiver, [&](Component* c, PointerHandler*) {
        targets.push_back(c);
        return true;
    });
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<PointerHandler*>(c);
        if (data.pointerId == kSecondaryPointer && !h->takesSecondaryPointer()) continue;
        switch (call) {
            case Call::Down:
                h->onPointerDown(data);
                break;
            case Call::Up:
                h->onPointerUp(data);
                break;
            case Call::Drag:
                h->onDrag(data);
                break;
            case Call::Click:
                h->onPointerClick(data);
                break;
        }
    }
}

// Sends Up and then, if asked, Click. The press must already be out of presses_, as the callers
// see to. The delta runs from the last position: last (10, 5) and at (12, 5) give (2, 0).
void UiSystem::release(int pointerId, Press press, const Vec2& at, bool maybeClick) {
    PointerEventData data{pointerId, at, press.pressPosition, at - press.last};
    GameObject* receiver = press.receiver.get();
    send(receiver, Call::Up, data);
    // The Up handlers may have destroyed the receiver, so the handle is tested again. The raycast
    // below likewise sees the interface as those handlers left it.
    if (!maybeClick || !press.receiver) return;
    Graphic* hit = raycast(at);
    if (hit && receiverFor(hit->gameObject()) == press.receiver.get()) {
        send(press.receiver.get(), Call::Click, data);
    }
}

void UiSystem::dispatch(const PointerEvent& e) {
    refreshAll();
    followInputTaker();
    // Looked up only after followInputTaker(), which may erase this pointer's entry.
    auto it = presses_.find(e.pointer);
    switch (e.phase) {
        case PointerPhase::Down: {
            if (it != presses_.end()) {
                Press old = it->second;
                presses_.erase(it);
                release(e.pointer, old, old.last, false);
            }
            Graphic* hit = raycast(e.position);
            GameObject* receiver = hit ? receiverFor(hit->gameObject()) : nullptr;
            // Stored even when the receiver is null, so the later Drag and Up belong to a known
            // press that reaches nobody. It is stored before the handlers run, so pressedBy()
            // already answers during onPointerDown.
            presses_[e.pointer] = Press{receiver, e.position, e.position};
            send(receiver, Call::Down,
                 PointerEventData{e.pointer, e.position, e.position, Vec2(0.f)});
            break;
        }
        case PointerPhase::Drag: {
            if (it == presses_.end()) return;
            Press& p = it->second;
            PointerEventData data{e.pointer, e.position, p.pressPosition, e.position - p.last};
            // Moved on after the delta was taken and before the handlers run: last (10, 0) and a
            // new position (14, 0) give (4, 0), and the next delta starts from (14, 0).
            p.last = e.position;
            send(p.receiver.get(), Call::Drag, data);
            break;
        }
        case PointerPhase::Up: {
            if (it == presses_.end()) return;
            Press p = it->second;
            presses_.erase(it);
            // An Up that carries no position ends where the pointer was last seen, and that point
            // decides whether it counts as a click.
            release(e.pointer, p, e.hasPosition ? e.position : p.last, true);
            break;
        }
    }
}

bool UiSystem::click(GameObject* target) {
    refreshAll();
    GameObject* receiver = receiverFor(target);
    if (!receiver || !reachable(receiver, inputTaker())) return false;
    Vec2 at(0.f);
    // The centre is that of the object asked for, not of the receiver, which may be an ancestor.
    // Without a RectTransform the position stays (0, 0).
    if (auto* rt = target->getComponent<RectTransform>()) at = rt->screenRect().center();
    PointerEventData data{-1, at, at, Vec2(0.f)};
    // A handler may destroy the receiver between the three calls; the handle then gives null and
    // send() does nothing. The click still reports true.
    Ref<GameObject> keep(receiver);
    send(keep.get(), Call::Down, data);
    send(keep.get(), Call::Up, data);
    send(keep.get(), Call::Click, data);
    return true;
}

}  // namespace engine
