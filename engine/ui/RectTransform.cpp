/*
 * Works out where a widget lies from its anchors, pivot and sizeDelta. Nothing is cached: rect()
 * asks the parent's rect() for its size, and so on up the chain of rectangles. The anchored
 * position is not stored either; it is read back from the object's local position. The layout
 * setters therefore go through relayout(), which notes anchored positions, applies the change and
 * has place() write the new local positions. The screen queries run the other way, from pixels
 * into local coordinates.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->getComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    Vec2 parentSize(0.f);
    if (RectTransform* parent = parentRect()) parentSize = parent->rect().size;
    // A parent 200 wide, anchors 0 and 1 and a sizeDelta of -20 give a width of 180; with pivot
    // 0.5 the left edge is then at local x -90.
    Vec2 size = sizeDelta_ + (anchorMax_ - anchorMin_) * parentSize;
    return Rect{-pivot_ * size, size};
}

// The point the anchored position counts from, in the parent's local coordinates.
Vec2 RectTransform::anchorReference() const {
    Rect parent;
    if (RectTransform* p = parentRect()) parent = p->rect();
    Vec2 lo = parent.min + anchorMin_ * parent.size;
    Vec2 hi = parent.min + anchorMax_ * parent.size;
    // With a parent from -100 to 100, anchors 0.25 and 0.75 lie at -50 and 50, and pivot 0.5 gives
    // 0.
    return lo + (hi - lo) * pivot_;
}

Vec2 RectTransform::anchoredPosition() const {
    // Until place() has run, the object's local position is ignored here, so the first relayout
    // puts the pivot right on the reference point.
    if (!placed_ || !gameObject()) return Vec2(0.f);
    return Vec2(gameObject()->localPosition()) - anchorReference();
}

void RectTransform::place(const Vec2& anchored) {
    placed_ = true;
    Vec3 local = gameObject()->localPosition();
    Vec2 want = anchorReference() + anchored;
    // Only x and y belong to the layout; z is kept, and a position that is already right is not
    // written again.
    if (local.x != want.x || local.y != want.y) gameObject()->setLocalPosition(Vec3(want, local.z));
}

// Every rectangle below this one with its anchored position, parents before their children.
void RectTransform::capture(std::vector<std::pair<RectTransform*, Vec2>>& out) const {
    GameObject* o = gameObject();
    for (size_t i = 0; i < o->childCount(); ++i) {
        // A child without a rectangle ends the descent. Rectangles below it see an empty parent,
        // so no change up here can alter their layout.
        if (auto* r = o->child(i)->getComponent<RectTransform>()) {
            out.push_back({r, r->anchoredPosition()});
            r->capture(out);
        }
    }
}

void RectTransform::relayout(bool includeSelf, const std::function<void()>& change) {
    if (!gameObject()) {
        change();
        return;
    }
    // The positions must be read before change() runs, because anchoredPosition() subtracts a
    // reference point that the change may move. The list holds plain pointers, so change() must
    // not destroy a rectangle in it.
    std::vector<std::pair<RectTransform*, Vec2>> held;
    if (includeSelf) held.push_back({this, anchoredPosition()});
    capture(held);
    change();
    // A child pinned to anchor 1 at offset 10, in a parent with pivot 0.5 that grows from 100 to
    // 200, has its reference move from 50 to 100 and its local x from 60 to 110.
    for (auto& [r, anchored] : held) r->place(anchored);
}

void RectTransform::setAnchorMin(const Vec2& a) { setAnchors(a, anchorMax_); }
void RectTransform::setAnchorMax(const Vec2& a) { setAnchors(anchorMin_, a); }
void RectTransform::setAnchors(const Vec2& min, const Vec2& max) {
    relayout(true, [&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}
void RectTransform::setPivot(const Vec2& p) {
    relayout(true, [&] { pivot_ = p; });
}
void RectTransform::setSizeDelta(const Vec2& d) {
    relayout(true, [&] { sizeDelta_ = d; });
}
void RectTransform::setSize(const Vec2& size) {
    Vec2 parentSize(0.f);
    if (RectTransform* parent = parentRect()) parentSize = parent->rect().size;
    // Solves the size formula of rect() for sizeDelta: a size of 180 with anchors 0 and 1 in a
    // parent 200 wide gives -20.
    setSizeDelta(size - (anchorMax_ - anchorMin_) * parentSize);
}
void RectTransform::setAnchoredPosition(const Vec2& p) {
    if (gameObject()) place(p);
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    Rect r = rect();
    Mat4 m = gameObject()->localToWorld();
    auto at = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0.f, 1.f)); };
    Vec2 lo = r.min, hi = r.max();
    return {at(lo.x, lo.y), at(lo.x, hi.y), at(hi.x, hi.y), at(hi.x, lo.y)};
}

Rect RectTransform::screenRect() const {
    auto c = worldCorners();
    Vec2 lo(c[0]), hi(c[0]);
    for (auto& p : c) {
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
    return Rect{lo, hi - lo};
}

bool RectTransform::screenPointToLocalPoint(const Vec2& screen, Vec2& local) const {
    Canvas* canvas = Canvas::rootCanvasOf(gameObject());
    if (!canvas || canvas->renderMode() != Canvas::RenderMode::ScreenOverlay) return false;
    // The line of sight through the screen point is (x, y, t) in world space. In local space it
    // is origin + t * dir; it meets the rectangle's plane where local z is 0.
    Mat4 toLocal = gameObject()->worldToLocal();
    Vec3 origin = Vec3(toLocal * Vec4(screen, 0.f, 1.f));
    Vec3 dir = Vec3(toLocal * Vec4(0.f, 0.f, 1.f, 0.f));
    // One infinite or NaN term makes the sum so too, which lets a single test cover all six.
    if (!std::isfinite(origin.x + origin.y + origin.z + dir.x + dir.y + dir.z)) return false;
    float len = glm::length(dir);
    // Measured against the length of dir, so that the object's scale does not decide what counts
    // as edge-on.
    if (len == 0.f || std::fabs(dir.z) < 1e-6f * len) return false;
    float t = -origin.z / dir.z;
    Vec3 hit = origin + t * dir;
    local = Vec2(hit);
    return true;
}

bool RectTransform::containsScreenPoint(const Vec2& screen) const {
    Vec2 local;
    // A failed conversion leaves local unset, so it has to be tested first.
    return screenPointToLocalPoint(screen, local) && rect().contains(local);
}

}  // namespace engine
