#pragma once
// The procedural models of the player's side: the characters (body, head, arms and legs that
// swing with the animator's state), the bombs and the pickups. Meshes and materials are made
// once and shared.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/player/TypeMine.h"

namespace content {

// What a character wears on its head: the miner's hard hat with its lamp, the soldier's helmet,
// the mouse's ears.
enum class Headgear { None, HardHat, Helmet, MouseEars };

// A character's body under its "Model" child; `colour` and `headgear` tell the three apart.
void buildCharacterModel(engine::GameObject* model, const engine::Vec4& colour, Headgear headgear = Headgear::None);
// A bomb or a bundle of dynamite, resting on the floor of its cell; `scale` 1 for a placed
// bomb, smaller for a pickup.
void buildBombModel(engine::GameObject* model, TypeMine kind, float scale);

// Poses the limbs of the model it sits on from the animator of the character above it: legs
// and arms swing while walking, arms climb, the pick swings in a dig, the body bends to drop a
// bomb, and the body falls over in death.
class CharacterLook : public engine::Behaviour {
public:
    static constexpr float kWalkSwing = 0.6f;   // radians either way
    static constexpr float kClimbSwing = 0.9f;
    static constexpr float kDigRaise = 2.2f;    // the pick starts raised behind the head
    static constexpr float kDropBend = 0.6f;
    static constexpr float kFallOver = 1.5f;

    void update() override;
};

}  // namespace content
