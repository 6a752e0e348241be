/*
 * Keeps a slider's value, its listeners and its fill and handle in agreement. Changes of value or
 * range end in setValueWithoutNotify(), which settles the value and redraws before any listener is
 * called. Pointer input becomes a fraction of the slider's own rectangle and takes the same path.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
int axisOf(Slider::Direction d) {
    return (d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft) ? 0 : 1;
}
bool reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
}  // namespace

float Slider::settle(float v) const {
    // The bounds are sorted first, since std::clamp needs them in order and a slider may have min
    // above max.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (whole_) v = static_cast<float>(roundToInt(v));
    return v;
}

void Slider::setValue(float v) {
    float before = value_;
    setValueWithoutNotify(v);
    // Compares settled values: asking for 5 when the value is already at a maximum of 1 notifies
    // nobody.
    if (value_ != before) onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = settle(v);
    showValue();
}

void Slider::setMinValue(float v) {
    min_ = v;
    setValue(value_);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    setValue(value_);
}

void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    setValue(value_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A range from 10 down to 0 works: value 4 gives 0.6.
    if (max_ == min_) return 0.f;
    return clamp01((value_ - min_) / (max_ - min_));
}

void Slider::setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * clamp01(t)); }

void Slider::setDirection(Direction d) {
    direction_ = d;
    showValue();
}

void Slider::setFillRect(RectTransform* r) {
    fill_ = r;
    showValue();
}

void Slider::setHandleRect(RectTransform* r) {
    handle_ = r;
    showValue();
}

// The fill covers the track from the start up to the value; the handle sits at the value.
void Slider::showValue() {
    float t = normalizedValue();
    bool back = reversed(direction_);
    int axis = axisOf(direction_);
    if (RectTransform* f = fill_.get()) {
        Vec2 lo(0.f), hi(1.f);
        if (back)
            lo[axis] = 1.f - t;
        else
            hi[axis] = t;
        // The other axis keeps 0 to 1 and so spans the track. At t 0.25, RightToLeft fills from
        // 0.75 to 1 and puts the handle at 0.75.
        f->setAnchors(lo, hi);
    }
    if (RectTransform* h = handle_.get()) {
        Vec2 lo(0.f), hi(1.f);
        lo[axis] = hi[axis] = back ? 1.f - t : t;
        h->setAnchors(lo, hi);
    }
}

void Slider::followPointer(const Vec2& screen) {
    if (!accepts()) return;
    auto* rt = gameObject()->getComponent<RectTransform>();
    Vec2 local;
    if (!rt || !rt->screenPointToLocalPoint(screen, local)) return;
    Rect r = rt->rect();
    int axis = axisOf(direction_);
    if (r.size[axis] <= 0.f) return;
    float t = clamp01((local[axis] - r.min[axis]) / r.size[axis]);
    // Mirrors what showValue() does, so the handle lands under the pointer.
    if (reversed(direction_)) t = 1.f - t;
    setNormalizedValue(t);
}

void Slider::onPointerDown(const PointerEventData& e) {
    Selectable::onPointerDown(e);
    followPointer(e.position);
}

void Slider::onDrag(const PointerEventData& e) { followPointer(e.position); }

}  // namespace engine
