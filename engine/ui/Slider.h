#pragma once
// A slider: a value between a minimum and a maximum, set by code or by pressing and dragging
// along the slider's rectangle. With whole numbers the value is rounded (halves to even).
// Optional fill and handle rectangles (children inside the slider) are anchored to follow the
// value, so the renderer only draws their pictures.

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamps (and rounds), then calls the listeners if the value changed.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Both keep the current value inside the new range, telling the listeners if it moved.
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool on);
    // The value as a fraction of the range, 0 to 1.
    float normalizedValue() const;
    void setNormalizedValue(float t);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);

    RectTransform* fillRect() const { return fill_.get(); }
    void setFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handle_.get(); }
    void setHandleRect(RectTransform* r);

    void onPointerDown(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;

private:
    float settle(float v) const;
    void showValue();
    void followPointer(const Vec2& screen);

    float value_ = 0.f;
    float min_ = 0.f;
    float max_ = 1.f;
    bool whole_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
};

}  // namespace engine
