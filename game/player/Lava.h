#pragma once
// A lava cell: kills whatever falls in (the player, enemies) and flares up. The lava object has
// a trigger volume, an AudioController with its audio source, and a child "FlameEffect" with a
// particle effect. Lava never asks whether the victim is already dead: the flame shows again,
// while Die itself ignores a second call.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class Lava : public engine::Behaviour {
public:
    static constexpr double kFlameTime = 1.0;  // seconds of game time the flame shows
    static constexpr const char* kFlameEffectChild = "FlameEffect";
    static constexpr float kFlameVolume = 0.8f;
    static constexpr int kFlamePriority = 125;

    void onTriggerEnter(engine::Collider& other) override;

    engine::Routine Flame();
};
