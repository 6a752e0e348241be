#pragma once
// The behaviour of every cell object: its kind and grid position, the gold count, and the
// destruction of cells.
//
// TryDestroyMe is the one way a cell goes. A cell that goes plays its effect, joins
// WaitForDestroy, asks for a graph rebuild when none is pending, releases what it held and
// opens its hidden neighbours, which may chain on through hollows and contents. Its object is
// destroyed in its next frame update; then its grid character becomes a space ("s" for stairs,
// "p" for spikes) and it leaves WaitForDestroy. Cracked dirt (T) collapses kCollapseDelay
// seconds after the player touches it, with every cracked-dirt cell joined to it.
//
// What a cell template holds: the children "DestroyEffect" (a particle effect) and "BG" (the
// background tile, which stays); for G, S, J, P, I, E, B, M and Y the content object, which is
// the first child once those two have been moved out; "Flame" for F, "JustBomb" for C; for T a
// capsule trigger volume on the cell object itself (beside its box collider).

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/level/Grid.h"

namespace engine {
class CapsuleCollider;
class GameObject;
}  // namespace engine

class CubeControl : public engine::Behaviour {
public:
    // The kinds of cell; the code letter of each is the last letter of its name.
    enum Cubes : int32_t {
        Gold_G = 0,
        Dirt_D = 1,
        Grass_A = 2,
        None_N = 3,
        DontDestroy_X = 4,
        Stairs_S = 5,
        Mine_M = 6,
        Enemy_E = 7,
        EnemyBomb_B = 8,
        JustBombWeapon_J = 9,
        Lava_L = 10,
        Flame_F = 11,
        Ships_P = 12,
        GrasWithBomb_C = 13,
        BrokenDontDestroy_Z = 14,
        Dynamite_Y = 15,
        BrokenDirt_T = 16,
        JustDynamiteWeapon_I = 17,
    };
    static constexpr int32_t kCubeKinds = 18;

    // The children of a cell that it looks up (see the head of this file).
    static constexpr const char* kDestroyEffectChild = "DestroyEffect";
    static constexpr const char* kBackdropChild = "BG";
    static constexpr const char* kFlameChild = "Flame";
    static constexpr const char* kHeldBombChild = "JustBomb";  // the bomb a C cell holds

    // Seconds between the player's touch and the fall of a cracked-dirt region.
    static constexpr float kCollapseDelay = 0.9f;
    // How long the destruction effect lingers after its cell has gone.
    static constexpr float kEffectLifetime = 1.0f;
    // Length of the rays that look for the four neighbours.
    static constexpr float kNeighbourRay = 1.0f;
    static constexpr float kBrickVolume = 0.8f;
    static constexpr int32_t kBrickPriority = 128;
    static constexpr float kCrackVolume = 0.8f;
    static constexpr int32_t kCrackPriority = 128;

    // The kind a level-file character stands for, or none.
    static std::optional<Cubes> CubeFromLetter(char32_t letter);
    static char32_t LetterOf(Cubes kind);

    bool IwillBeDestroed = false;
    bool ILongDestroid = false;
    GridPos CubePos;
    Cubes TypeCube = Dirt_D;

    // The cells whose destruction has begun and whose objects are not gone yet.
    static std::vector<engine::Ref<CubeControl>> WaitForDestroy;

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onDestroy() override;

    // Begins the destruction of this cell; `dynamite` only for a dynamite blast. A cell that
    // resists (stone, lava, cracked stone without dynamite, one already going) stays as it is.
    void TryDestroyMe(bool dynamite);
    // Begins the delayed collapse of a cracked-dirt cell.
    void StartLongDestroy();

private:
    static constexpr int kLookCount = 4;  // up, down, left, right
    static constexpr int kLookDown = 1;

    // Steps of TryDestroyMe up to the opening of the neighbours; false when the cell resists.
    bool Doom(bool dynamite);
    void FindNoneCube(bool broke);
    // The cell one step along look `look` of this cell's own frame, or null.
    CubeControl* Neighbour(int look) const;
    // The first steps of StartLongDestroy: the touch volume goes off, the collapse is marked.
    void BeginCollapse();
    GridPos CubePosition() const;
    void CubesChangeChar(int32_t stolbec, int32_t stroka, char32_t ch);
    engine::Routine LongDestroy();

    engine::CapsuleCollider* Trigger() const;
    // Tells the backdrop bookkeeping that this cell no longer stands (once).
    void LeaveCover();
    bool inCover_ = false;  // counted as standing by BackdropCover
    void ReleaseContent();
    void PlayBrickSound();
    void PlayCrackSound();
};
