/*
 * Sets the title's alpha from how close its board comes to a set of widgets on screen. Each update
 * projects the board's corners through the main camera, takes the box around them and keeps the
 * lowest visibility found against the active widgets.
 */
#include "content/scenes/TitleBoardLook.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace content {

float TitleBoardLook::visibility(const engine::Vec2& boardMin, const engine::Vec2& boardMax,
                                 const engine::Vec2& widgetMin, const engine::Vec2& widgetMax, float fade) {
    // The gap between the two on each axis (negative where they overlap on it); they are
    // apart while either gap is open.
    const float gapX = std::max(widgetMin.x - boardMax.x, boardMin.x - widgetMax.x);
    const float gapY = std::max(widgetMin.y - boardMax.y, boardMin.y - widgetMax.y);
    const float gap = std::max(gapX, gapY);
    // A board ending at x 300 and a widget starting at 330 give gapX 30; if they overlap in y,
    // gapY is negative and 30 wins. With a fade of 60 the result is 0.5.
    if (gap <= 0.f) return 0.f;
    // The test on fade also keeps the division below from dividing by zero.
    if (fade <= 0.f || gap >= fade) return 1.f;
    return gap / fade;
}

void TitleBoardLook::update() {
    engine::Text* text = title.get();
    engine::RectTransform* rect = board.get();
    engine::Camera* camera = engine::Camera::main();
    if (!text || !rect || !camera) return;
    // The board's corners as the camera shows them.
    engine::Vec2 lo(1e30f), hi(-1e30f);
    bool inFront = true;
    for (const engine::Vec3& corner : rect->worldCorners()) {
        const engine::Vec3 s = camera->worldToScreenPoint(corner);
        // A corner behind the camera has no usable screen position, so one such corner skips the
        // widget test and leaves the title fully shown.
        inFront = inFront && s.z > 0.f;
        lo = glm::min(lo, engine::Vec2(s));
        hi = glm::max(hi, engine::Vec2(s));
    }
    float shown = 1.f;
    if (inFront) {
        for (const auto& ref : keepClear) {
            engine::RectTransform* widget = ref.get();
            if (!widget || !widget->gameObject()->activeInHierarchy()) continue;
            const engine::Rect r = widget->screenRect();
            shown = std::min(shown, visibility(lo, hi, r.min, r.max(), fadeDistance * r.size.y));
        }
    }
    engine::Vec4 c = text->color();
    if (c.a != shown) {
        c.a = shown;
        text->setColor(c);
    }
}

}  // namespace content
