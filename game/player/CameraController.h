#pragma once
// The level camera: rests while the player moves about near the framing point and, once the
// player has gone far enough, glides after it in the x-y plane until it has caught up. Depth and
// rotation never change.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class CameraController : public engine::Behaviour {
public:
    // Closer than this to the framing point, a following camera counts as caught up.
    static constexpr float kRestDistance = 0.01f;

    void awake() override;
    void update() override;

    engine::Ref<engine::GameObject> player;
    float StartDistanceMove = 1.5f;  // dead-zone radius, world units
    float SpeedLerp = 2.f;           // follow rate per second, 0 to 2
    bool go = false;
    float offsetX = 0.f;
    float offsetY = 0.f;

private:
    void CameraPosition();
};
