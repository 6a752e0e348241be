/*
 * Shows menu panels and curtains according to the state their animators are in. The animator
 * controllers hold only states, triggers and timings. The looks read the current state name on
 * each update and move, dim or recolour their object to match. A separate behaviour stacks the
 * panel's buttons, working from which of them are active and not from the animator.
 */
#include "content/scenes/PanelLooks.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace content {
namespace {

constexpr double kPanelSeconds = 0.6;
// Anchored y of a hidden panel; it must stay large enough to carry the whole panel clear of its
// canvas.
constexpr float kOffScreen = 2000.f;

}  // namespace

std::shared_ptr<const engine::AnimatorController> openCloseAnimation(const std::string& openTrigger,
                                                                     const std::string& closeTrigger,
                                                                     double seconds) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->addTrigger(openTrigger);
    c->addTrigger(closeTrigger);
    c->addState("Closed", 1.0, true);
    c->addState("Opening", seconds);
    c->addState("Open", 1.0, true);
    c->addState("Closing", seconds);
    c->addTransition("Closed", "Opening").when(openTrigger);
    // The moving states have only this timed exit, so a trigger cannot cut a move short.
    c->addTransition("Opening", "Open").afterFraction(1.f);
    c->addTransition("Open", "Closing").when(closeTrigger);
    c->addTransition("Closing", "Closed").afterFraction(1.f);
    return c;
}

namespace {

void setInteractable(engine::GameObject* o, bool on) {
    for (auto* s : o->getComponents<engine::Selectable>()) s->setInteractable(on);
    for (size_t i = 0; i < o->childCount(); ++i) setInteractable(o->child(i), on);
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> menuPanelAnimation() {
    // Built on the first call and then shared by every panel, which is why it is handed out as
    // const.
    static auto c = openCloseAnimation("open", "close", kPanelSeconds);
    return c;
}

std::shared_ptr<const engine::AnimatorController> curtainAnimation() {
    static auto c = openCloseAnimation("Open", "Close", kPanelSeconds);
    return c;
}

void MenuPanelLook::update() {
    auto* anim = gameObject()->getComponent<engine::Animator>();
    if (!anim) return;
    const std::string& s = anim->stateName();
    int shown = (s == "Opening" || s == "Open") ? 1 : 0;
    // Since shown_ starts at -1, the first update always gets past this check and puts the panel
    // in its starting place.
    if (shown == shown_) return;
    shown_ = shown;
    if (auto* rt = gameObject()->getComponent<engine::RectTransform>()) {
        rt->setAnchoredPosition({0.f, shown ? 0.f : kOffScreen});
    }
    setInteractable(gameObject(), shown == 1);
    if (engine::GameObject* d = dim.get()) d->setActive(shown == 1);
}

void MenuStack::update() {
    std::vector<bool> shown;
    // An empty reference counts as hidden, so the loop below never dereferences one.
    for (auto& b : buttons) shown.push_back(b && b->activeSelf());
    if (shown == shown_) return;
    shown_ = shown;
    float y = top;
    float end = top;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!shown[i]) continue;
        auto* rt = buttons[i]->getComponent<engine::RectTransform>();
        if (!rt) continue;
        // With the defaults and the second of three buttons hidden, the first sits at -110 and the
        // third at -206; if that one is 80 tall, the panel becomes 286 + 34 = 320 high.
        rt->setAnchoredPosition({0.f, -y});
        end = y + rt->sizeDelta().y;
        y += step;
    }
    if (auto* rt = gameObject()->getComponent<engine::RectTransform>()) {
        rt->setSizeDelta({rt->sizeDelta().x, end + bottom});
    }
}

void CurtainLook::update() {
    auto* anim = gameObject()->getComponent<engine::Animator>();
    auto* image = gameObject()->getComponent<engine::Image>();
    if (!anim || !image) return;
    const std::string& s = anim->stateName();
    engine::Vec4 c = image->color();
    // Only alpha changes, and it switches as a moving state begins, not when it ends.
    c.a = (s == "Open" || s == "Opening") ? 0.f : 1.f;
    image->setColor(c);
}

}  // namespace content
