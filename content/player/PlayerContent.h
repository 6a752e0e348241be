#pragma once
// The player's side of the level scene, as an editor would have built it: the three characters,
// the on-screen joystick and action buttons, the camera, the holder of placed bombs, the placed
// bombs and the bombs and pickups that cells hold.
//
// The level scene calls these in this order of creation:
//   1. the grid object with its character holder, and buildCharacters on that holder: the grid
//      object's creation step switches the chosen character on, so it must come before every
//      object whose creation step looks for the player (the camera);
//   2. buildMyMines(), before the characters are switched on;
//   3. buildLevelCamera();
//   4. buildPlayControls() on the play screen's "PlayButtoms" rectangle, which must fill the
//      screen canvas (anchors (0, 0) to (1, 1)): the joystick's touch area counts its local
//      frame from the screen's lower-left corner.
// registerPlayerTemplates() runs once at start-up, before any level scene is built.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/player/TypeMine.h"

namespace content {

// Tuning of the player's side of a level.
// One cell is one world unit. The capsule fits a one-cell tunnel: its height plus twice the
// controller's skin width stays below 1, and its width lets it drop into a one-cell shaft.
inline constexpr float kCharacterRadius = 0.3f;
inline constexpr float kCharacterHeight = 0.9f;
inline constexpr float kCharacterSpeed = 2.f;  // cells per second, walking and climbing
// A character's position is the centre of the cell it stands in, as for every cell and
// content; its feet rest on the cell's floor, one controller skin above the cell below. So the
// dig ray, cast from half a cell above the position, reaches the cell ahead in the character's
// own row and never the one below it.
inline constexpr float kFeetBelowCentre = -0.49f;
inline const engine::Vec3 kCharacterStart{1.f, 0.f, 0.f};
// The blast reaches every one of the eight cells around the bomb (nearest corner 0.71 away)
// and none beyond (nearest face of the next ring 1.5 away); a character whose middle is in one
// of the eight cells is within reach too.
inline constexpr float kBlastRadius = 1.25f;
inline constexpr float kPickupRadius = 0.3f;

// Registers the placed-bomb templates "JustBomb" and "JustDynamite" and their button pictures
// "Textures/JustBomb" and "Textures/JustDynamite".
void registerPlayerTemplates();

// The three characters under `charParent`, child i being the character of Chars value i; all
// switched off, tagged "Player", standing on kCharacterStart.
void buildCharacters(engine::GameObject* charParent);

// The three characters' models alone (no capsule, no behaviours of play) under `holder`, child
// i being the model of Chars value i, each standing with its feet at the child's origin; for
// showing the characters outside a level.
void buildCharacterModels(engine::GameObject* holder);

// The holder of the bombs the player places, tagged and named "MyMines".
engine::GameObject* buildMyMines();

// The camera: tagged "MainCamera", looks into the level's plane, follows the player, and
// carries the scene's shared sound player.
engine::GameObject* buildLevelCamera();

// Under `playButtoms`: the joystick's touch area "JoystickArea" with the joystick ("Joystick",
// tagged so, knob as first child), and the action buttons "Kopai" and "BombButton" (first child
// the count label, child "SwitchWeapon").
void buildPlayControls(engine::GameObject* playButtoms);

// A bomb holder named `holderName` under `parent` (null: top level), at the parent's origin:
// the holder's first child is the bomb object with Mine (or Dynamite for JustDynamite), its
// blast volume, sound player and "DetonateEffect". The placed-bomb templates are such holders;
// the "M", "C" and "Y" cells hold one too (for "C" named "JustBomb").
engine::GameObject* buildBombHolder(const char* holderName, TypeMine kind, engine::GameObject* parent);

// A child "DetonateEffect" of `bomb`: a short burst of fire that flies out and fades (the bang of
// every bomb, and of the bomb enemy).
void makeBangEffect(engine::GameObject* bomb);

// The pickup of a "J" (JustBomb) or "I" (JustDynamite) cell: a holder under `parent` whose
// child carries the Weapon and its trigger volume.
engine::GameObject* buildWeaponPickup(TypeMine kind, engine::GameObject* parent);

}  // namespace content
