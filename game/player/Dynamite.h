#pragma once
// Dynamite: a bomb with a fixed, longer fuse whose blast also breaks cracked stone.

#include "game/player/Mine.h"

class Dynamite : public Mine {
public:
    static constexpr float kFuse = 1.5f;  // whatever the template holds

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
    TypeMine Kind() const override { return TypeMine::JustDynamite; }
};
