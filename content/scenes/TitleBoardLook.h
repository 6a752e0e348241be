#pragma once
// The level's title board stands in the sky of the world, while the play screen's labels and
// buttons stay at the top of the screen. When the player goes down, the camera follows and the
// board rises on the screen towards them; rather than slide under the level label, the board
// fades out as it nears any of them (within `fadeDistance` of their height) and is gone before
// it would touch one, and fades in again when the camera brings it clear.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace content {

class TitleBoardLook : public engine::Behaviour {
public:
    engine::Ref<engine::Text> title;                          // its colour's alpha is set
    engine::Ref<engine::RectTransform> board;                 // the board's world-space rectangle
    std::vector<engine::Ref<engine::RectTransform>> keepClear;  // screen widgets it never meets
    // How far from a widget the fade begins, as a share of that widget's height on screen.
    float fadeDistance = 1.f;

    void update() override;

    // How much of the board shows (0 to 1) for its rectangle and a widget's, both on the
    // screen: 1 while it is at least `fade` pixels clear of the widget on either axis, 0 once
    // they meet, in between a straight ramp.
    static float visibility(const engine::Vec2& boardMin, const engine::Vec2& boardMax,
                            const engine::Vec2& widgetMin, const engine::Vec2& widgetMax, float fade);
};

}  // namespace content
