#pragma once
// The enemies, as an editor would have built them. The "E" and "B" cells hold one each as their
// content (their first child once the cell's effect and background have moved out), switched off
// until the cell goes; registerEnemyTemplates() also names them as templates for tests, tools
// and benchmarks that place enemies by hand.
//
// An enemy object: tagged "Enemy", position at its feet; a capsule CharacterController that
// fits a one-cell tunnel; an Animator ("walk", "stairmove", "die", "attak"); a Dijkstra; an
// AudioSource with its AudioController; the Enemy (or EnemyBomb) behaviour; the child "Touch"
// with the box trigger volume that meets the player (EnemyTouch), which the death switches off.
// The bomb enemy adds "Bomb" / "FlameEffect" (the burning fuse) and "bombForScript" with the
// blast box (switched off until the explosion; EnemyBombSupportClass) and "DetonateEffect".

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace content {

// The capsule: its height plus twice the skin width stays below one cell.
inline constexpr float kEnemyRadius = 0.3f;
inline constexpr float kEnemyHeight = 0.8f;
// Cells per second. The player walks at 2; the enemies can be outrun.
inline constexpr float kWalkingEnemySpeed = 1.5f;
inline constexpr float kBombEnemySpeed = 1.2f;
// The volume that meets the player: the capsule's outline grown a little on every side, so that
// a player touching the enemy from any side overlaps it. Across, it reaches 0.1 beyond the
// capsule's sides, where the player's capsule, stopped by the enemy's at a skin width, overlaps
// it. Up and down it reaches kTouchReachUpDown beyond the head and the feet: a capsule resting
// on the enemy's head, or the enemy resting on a player's head, is a skin width away, or less
// where the rounded ends meet off-centre. Little more than that, so a cell (a whole unit
// thick) always stands between the volume and anything beyond it, and the volume's lower
// corner stays clear of a player in a pit diagonally below the enemy's cell, whose head stands
// 0.1 below the enemy's feet. Square across, as the enemy turns about its upright axis to face
// where it goes.
inline constexpr float kTouchReachAcross = 0.1f;
inline constexpr float kTouchReachUpDown = 0.05f;
inline const engine::Vec3 kTouchSize{2.f * (kEnemyRadius + kTouchReachAcross),
                                     kEnemyHeight + 2.f * kTouchReachUpDown,
                                     2.f * (kEnemyRadius + kTouchReachAcross)};
inline const engine::Vec3 kTouchCenter{0.f, 0.5f * kEnemyHeight, 0.f};
// The bomb enemy's blast: a box centred on the enemy's middle that reaches into each of the eight
// cells around the enemy's own and no further (the next ring begins 1.5 away). A cube, as the
// enemy turns.
inline const engine::Vec3 kBombBlastSize{2.5f, 2.5f, 2.5f};
inline const engine::Vec3 kBombBlastCenter{0.f, 0.5f, 0.f};

// Template names.
inline constexpr const char* kWalkingEnemyTemplate = "WalkingEnemy";
inline constexpr const char* kBombEnemyTemplate = "BombEnemy";

// An enemy under `parent` (null: top level) at the parent's origin, its feet on the floor of the
// parent's cell. Active as built; a cell switches its enemy off until it goes.
engine::GameObject* buildWalkingEnemy(engine::GameObject* parent);
engine::GameObject* buildBombEnemy(engine::GameObject* parent);

void registerEnemyTemplates();

}  // namespace content
