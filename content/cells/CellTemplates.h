#pragma once
// The cell templates: one per cell code, named by its one-letter code ("D", "G", ...), as a
// level file's characters select them.
//
// Every cell is a unit box collider on the cell object, with its CubeControl (TypeCube of the
// same letter), its look (CubeVievControl) and the children "DestroyEffect" (a particle effect)
// and "BG" (the background tile behind the cell). What a cell holds follows them, so it is the
// first child once those two have been moved out:
//   G  "GoldHolder" / "Gold" (trigger)            S  "Stairs" (trigger volume, Stairs)
//   J  "JustBombWeapon" / "Pickup" (Weapon)       I  "JustDynamiteWeapon" / "Pickup" (Weapon)
//   P  "ShipsHolder" / "Ships" (trigger)          E  "Enemy", B  "EnemyBomb" (tag "Enemy")
//   M  "MineHolder" / "Bomb" (Mine)               Y  "DynamiteHolder" / "Bomb" (Dynamite)
//   F  "Flame"                                    C  "JustBomb" / "Bomb" (Mine)
// all inactive until their cell releases them. T also carries a capsule trigger volume (the
// player's touch) and a sound player of its own. The behaviours of the contents (gold,
// stairs, pickups, enemies, explosives, flame) are added by their own templates' owners.

namespace content {

// Half the height of the cracked-dirt cell's touch capsule, and its radius: both reach past the
// cell's faces by more than a character controller's skin, so a character standing on the cell
// or leaning against it is inside.
inline constexpr float kTouchRadius = 0.55f;
inline constexpr float kTouchHeight = 1.3f;

void registerCellTemplates();

}  // namespace content
