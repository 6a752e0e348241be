#pragma once
// Spikes: whatever touches them (the player, enemies) dies, with a sound. The spikes object has
// a trigger volume; the sound plays on the shared sound player, every time, dead or not.

#include "engine/core/Component.h"

class Ships : public engine::Behaviour {
public:
    static constexpr float kSoundVolume = 0.8f;
    static constexpr int kSoundPriority = 130;

    void onTriggerEnter(engine::Collider& other) override;
};
