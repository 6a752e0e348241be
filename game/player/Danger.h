#pragma once
// The warning effect on a dangerous thing, for the one character that senses danger
// (MouseMiner): it plays while the player is closer than distanceDanger and stops at that
// distance or more. For any other character the effect's object is switched off for good when
// it is created.
//
// Which things carry one is content: lava, spikes and the bombs hidden in cells (see
// content/player/HazardContent.h).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

class Danger : public engine::Behaviour {
public:
    static constexpr float kDistanceDanger = 2.5f;  // world units; fixed, not a scene setting

    void awake() override;
    void fixedUpdate() override;

    engine::Ref<engine::GameObject> player;
    float distanceDanger = kDistanceDanger;
    engine::Ref<engine::ParticleSystem> partikl;
};
