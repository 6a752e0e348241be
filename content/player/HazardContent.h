#pragma once
// Lava, spikes and the danger warning, as the cell templates use them.
//
// - buildLava(cell): the lava of an "L" cell, a child "Lava" of the cell: its trigger volume,
//   sound player and "FlameEffect". The volume reaches 0.05 beyond the cell on every side, so a
//   character standing on the lava or walking against it is caught as well as one falling in.
//   The lava object is turned back against the cell's face-up turn, so the flame rises out of
//   the lava's top.
// - buildSpikes(parent): the spikes of a "P" cell, its content: a trigger volume over the lower
//   half of the cell, where the spikes stand, so that nothing on top of the dirt around them nor
//   beside it reaches them while their cell stands.
// - buildDanger(parent): the MouseMiner's warning, a child "Danger" glowing while the player is
//   near. The dangerous cells carry one: lava ("L"), spikes ("P") and the hidden bombs ("M", "Y"
//   and "C"). It sits on the cell itself (after the cell's content, which must stay the first
//   child), so it warns of what is still hidden and goes with the cell. Its red shimmer is
//   drawn over the cells, as the thing it warns of sits inside one.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace content {

inline const engine::Vec3 kLavaVolumeSize{1.1f, 1.1f, 1.1f};
// Where the lava's flame starts, from the cell's centre: the lava's top.
inline const engine::Vec3 kLavaFlameAt{0.f, 0.5f, 0.f};
inline const engine::Vec3 kSpikesVolumeSize{0.9f, 0.5f, 0.9f};
inline const engine::Vec3 kSpikesVolumeCenter{0.f, -0.25f, 0.f};

engine::GameObject* buildLava(engine::GameObject* cell);
engine::GameObject* buildSpikes(engine::GameObject* parent);
engine::GameObject* buildDanger(engine::GameObject* parent);

}  // namespace content
