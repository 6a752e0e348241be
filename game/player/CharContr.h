#pragma once
// The player character: walks and climbs by the joystick's direction, falls under its own
// gravity, keeps its grid position, dies and revives; digs, places bombs and carries the bomb
// inventory.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/player/Chars.h"
#include "game/player/MyBombs.h"
#include "game/player/TypeMine.h"

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine
class AudioController;

// A grid position: column x, row y (rows count downwards).
struct GridPos {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const GridPos&, const GridPos&) = default;
};

class CharContr : public engine::Behaviour {
public:
    static constexpr float kGravity = 20.f;          // units per second squared
    static constexpr float kGroundPush = -0.01f;     // keeps a standing character grounded
    static constexpr float kTurnPerFrame = 1.f;      // radians, whatever the frame time
    static constexpr double kDeathToMenu = 2.0;      // seconds of game time

    void awake() override;
    void update() override;

    // Killing and reviving.
    void Die();
    void Raise();

    // Digging and bombs.
    void StartAnimKopai();
    void Kopai();
    void StartAnimSetBomb();
    void SetBomb();
    void TakeBomb(int32_t count, TypeMine type);
    void SwapBomb();

    GridPos MyPosition() const;

    Chars TypeChar = Chars::Miner;
    float MoveSpeed = 1.f;
    engine::Ref<engine::CharacterController> ch_contr;
    engine::Ref<engine::Animator> ch_anim;
    float DistanceRayCust = 1.f;
    int32_t offcetBomb = 0;
    float offcetKopai = 0.5f;
    float gravityForce = 0.f;
    bool iDie = false;
    engine::Ref<AudioController> SkriptAudio;
    engine::Vec3 startPos{0.f};
    int32_t CollisionWithStairs = 0;
    GridPos MyPos;
    engine::Ref<engine::GameObject> TransformMyMines;
    std::vector<MyBombs> listMyBombs;

private:
    void Move();
    void GamingGravty();
    engine::Routine MeDie();
};
