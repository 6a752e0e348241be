#pragma once
// The enemies' procedural models and how they move with their animator's state: legs swing
// while walking, arms and legs take turns while climbing, the head lunges in the attack, the
// walking enemy sinks flat in its death, a lit bomb enemy trembles. The model is the child
// "Model" of the enemy; its front is its own +z.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace content {

enum class EnemyKind { Walking, Bomb };

// Builds the model under `enemy`, turned so that its front is `front` in the enemy's frame
// (the walking enemy faces its own +z, the bomb enemy its own +x), with an EnemyLook on it.
engine::GameObject* buildEnemyModel(engine::GameObject* enemy, EnemyKind kind,
                                    const engine::Vec3& front);

class EnemyLook : public engine::Behaviour {
public:
    void update() override;

    engine::Ref<engine::GameObject> body, head, legLeft, legRight, armLeft, armRight;

private:
    // Rests every part, then moves it for the playing state at `progress` (0 to 1).
    void pose(const std::string& state, float progress, double time);
};

}  // namespace content
