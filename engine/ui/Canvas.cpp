/*
 * Fits a root screen canvas to the screen and lists the graphics below a canvas in drawing order.
 * Each layout setter stores its value and goes through changed(), which marks the canvas dirty and
 * refreshes it if it is active. refresh() asks scaleFactorFor() for the scale, then writes the
 * object's transform and rectangle together and remembers the screen and scale it used.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/DeviceGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// The graphics at and below `o`, leaving out those of a part whose device is not in use
// unless `hidden` asks for them too.
void collect(const GameObject* o, std::vector<Graphic*>& out, bool hidden) {
    // Returning here drops the whole subtree. An object's own graphics go in before its
    // children's, so children draw on top of their parent.
    if (!o->activeInHierarchy()) return;
    if (!hidden && DeviceGroup::hidesHere(o)) return;
    for (auto& c : o->components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) out.push_back(g);
    }
    for (size_t i = 0; i < o->childCount(); ++i) collect(o->child(i), out, hidden);
}

}  // namespace

void Canvas::onEnable() {
    if (UiSystem* ui = UiSystem::current()) ui->canvases().add(this, live_);
    dirty_ = true;
    refresh();
}

void Canvas::onDisable() { live_.leave(); }

void Canvas::changed() {
    // Set even while the canvas is off: refresh() is skipped then, and onEnable() applies the new
    // settings later.
    dirty_ = true;
    if (isActiveAndEnabled()) refresh();
}

void Canvas::setRenderMode(RenderMode m) {
    renderMode_ = m;
    changed();
}
void Canvas::setScaleMode(ScaleMode m) {
    scaleMode_ = m;
    changed();
}
void Canvas::setReferenceResolution(const Vec2& r) {
    referenceResolution_ = r;
    changed();
}
void Canvas::setMatchWidthOrHeight(float m) {
    match_ = clamp01(m);
    changed();
}
void Canvas::setScreenMatch(ScreenMatch m) {
    screenMatch_ = m;
    changed();
}
void Canvas::setConstantScale(float s) {
    constantScale_ = s;
    changed();
}

float Canvas::scaleFactorFor(const Vec2& screen) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    const Vec2& ref = referenceResolution_;
    // Guards the divisions and the logarithms below against an empty screen or reference size.
    if (screen.x <= 0.f || screen.y <= 0.f || ref.x <= 0.f || ref.y <= 0.f) return 1.f;
    float rw = screen.x / ref.x, rh = screen.y / ref.y;
    // For a reference of 800x600 and a screen of 1600x900 the ratios are 2 and 1.5: Expand gives
    // 1.5, Shrink 2, and a match of 0.5 about 1.73.
    switch (screenMatch_) {
        case ScreenMatch::Expand:
            return std::min(rw, rh);
        case ScreenMatch::Shrink:
            return std::max(rw, rh);
        case ScreenMatch::MatchWidthOrHeight:
            break;
    }
    // Blending in log space: halfway between a width ratio of 2 and a height ratio of 0.5 is 1.
    float logW = std::log2(rw), logH = std::log2(rh);
    return std::exp2(logW + (logH - logW) * match_);
}

RectTransform* Canvas::rectTransform() {
    auto* rt = gameObject()->getComponent<RectTransform>();
    return rt ? rt : gameObject()->addComponent<RectTransform>();
}

bool Canvas::isRoot() const {
    for (GameObject* p = gameObject()->parent(); p; p = p->parent()) {
        if (p->getComponent<Canvas>()) return false;
    }
    return true;
}

void Canvas::refresh() {
    // These exits leave dirty_ as it is, so a pending change survives until the canvas qualifies.
    if (!isActiveAndEnabled() || renderMode_ != RenderMode::ScreenOverlay || !isRoot()) return;
    Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    float s = scaleFactorFor(screen);
    if (!dirty_ && screen == appliedScreen_ && s == appliedScale_) return;
    dirty_ = false;
    appliedScreen_ = screen;
    appliedScale_ = s;

    GameObject* o = gameObject();
    RectTransform* rt = rectTransform();
    rt->relayout(false, [&] {
        o->setPosition(Vec3(screen * 0.5f, 0.f));
        o->setRotation(identityRotation());
        Vec3 ps = o->parent() ? o->parent()->lossyScale() : Vec3(1.f);
        auto over = [](float v, float by) { return by != 0.f ? v / by : v; };
        // Divides out the parent's scale so that the world scale comes to s: with s = 2 under a
        // parent scaled 0.5, the local scale is 4. A zero parent scale is left out of the
        // division.
        o->setLocalScale(Vec3(over(s, ps.x), over(s, ps.y), over(1.f, ps.z)));
        rt->anchorMin_ = rt->anchorMax_ = Vec2(0.f);
        rt->pivot_ = Vec2(0.5f);
        // With both anchors at one point, sizeDelta is the size itself: 1600x900 at s = 2 gives
        // 800x450 units.
        rt->sizeDelta_ = s > 0.f ? screen / s : screen;
        rt->placed_ = true;
    });
}

std::vector<Graphic*> Canvas::graphicsInDrawOrder(Parts parts) const {
    std::vector<Graphic*> out;
    collect(gameObject(), out, parts == Parts::AlsoHidden);
    return out;
}

Canvas* Canvas::rootCanvasOf(const GameObject* o) {
    Canvas* top = nullptr;
    for (; o; o = o->parent()) {
        // Overwritten at each canvas on the way up, so the last one found is the top-most.
        if (auto* c = o->getComponent<Canvas>()) top = c;
    }
    return top;
}

}  // namespace engine
