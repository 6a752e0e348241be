#pragma once
// The trigger volume of an enemy that meets the player sits on the enemy's child "Touch", so
// that the volumes which find enemies by their tag meet each enemy through its controller alone.
// This behaviour hands the volume's contacts to the enemy's own contact step.

#include "engine/core/Component.h"

class EnemyTouch : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;
};
