#pragma once
// The level camera: rests while the player moves about near the framing point and, once the
// player has gone far enough, glides after it in the x-y plane until it has caught up. Depth and
// rotation never change.
//
// The framing point is held inside the level's limits, so the view never shows the earth beyond
// the outer stone columns or below the last row: a level wider than the view is followed up to
// its side edges, a narrower one is shown centred, and the view's bottom edge goes no lower than
// the last row's. It is held low enough, too, that the player's cell stays below the widgets
// along the top of the screen (`keepBelow`). Inside those limits the follow is as above; the
// limits need the level (the grid rows) and a camera on the same object, else there are none.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

class CameraController : public engine::Behaviour {
public:
    // Closer than this to the framing point, a following camera counts as caught up.
    static constexpr float kRestDistance = 0.01f;
    // The cells' front faces: a cell is a unit cube around its position, so half a unit nearer.
    static constexpr float kCellFront = -0.5f;

    void awake() override;
    void start() override;
    void update() override;

    engine::Ref<engine::GameObject> player;
    float StartDistanceMove = 1.5f;  // dead-zone radius, world units
    float SpeedLerp = 2.f;           // follow rate per second, 0 to 2
    bool go = false;
    float offsetX = 0.f;
    float offsetY = 0.f;
    // The widgets along the top of the screen that the player's cell stays below.
    std::vector<engine::Ref<engine::RectTransform>> keepBelow;

    // The framing point `target` held inside the limits, for a level of `columns` x `rows`
    // cells seen from `depth` units in front of its plane through a vertical field of view of
    // `fovDegrees` at `aspect` (width / height), with the top `topBand` of the screen's height
    // taken by widgets and the player's cell centred at `playerY`.
    static engine::Vec2 Limited(engine::Vec2 target, int columns, int rows, float depth, float fovDegrees, float aspect,
                                float topBand, float playerY);

private:
    void CameraPosition();
    // The framing point for the player now, within the limits.
    engine::Vec2 FramingPoint() const;
};
