#pragma once
// The behaviour of every cell object.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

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

    // The kind a level-file character stands for, or none.
    static std::optional<Cubes> CubeFromLetter(char32_t letter);
    static char32_t LetterOf(Cubes kind);

    // The cells whose destruction has begun and whose objects are not gone yet.
    static std::vector<engine::Ref<CubeControl>> WaitForDestroy;
};
