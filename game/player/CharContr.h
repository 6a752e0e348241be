#pragma once
// The player character: walks and climbs by the joystick's direction, falls under its own
// gravity, keeps its grid position, dies and revives; digs, places bombs and carries the bomb
// inventory.
//
// The object's position is the character's feet. Its animator must offer the bools "walk" and
// "stairmove" and the triggers "die", "attak" and "setbomb"; "die" must go on reading as set
// from the trigger until Raise clears it, because Move (and the enemies) read it every frame.
// The dig and bomb-placing states call the events "Kopai" and "SetBomb" at their strike and
// drop moments; the character registers both as event targets when it is created.
//
// Trace: "player" {col, row} whenever the grid cell changes; "die" {who, col, row} when a Die
// starts a death; "bomb" {what: "placed", kind, col, row} for every bomb placed.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/level/Grid.h"
#include "game/player/Chars.h"
#include "game/player/MobileController.h"
#include "game/player/MyBombs.h"
#include "game/player/TypeMine.h"

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine
class AudioController;

class CharContr : public engine::Behaviour {
public:
    static constexpr float kGravity = 20.f;       // units per second squared
    static constexpr float kGroundPush = -0.01f;  // keeps a standing character grounded
    static constexpr float kTurnPerFrame = 1.f;   // radians, whatever the frame time
    static constexpr double kDeathToMenu = 2.0;   // seconds of game time
    // The dig ray, in the character's own frame: ahead and about 31 degrees down.
    static constexpr float kDigRayDown = -0.6f;
    static constexpr float kDigRayAhead = 1.f;
    static constexpr int32_t kSwingSounds = 3;  // "Vzmax1" to "Vzmax3"
    static constexpr float kSwingVolume = 0.8f;
    static constexpr int kSwingPriority = 128;
    static constexpr float kDropVolume = 1.f;  // "Cok", a bomb put down
    static constexpr int kDropPriority = 130;
    static constexpr float kPickVolume = 1.f;  // "Click", bombs taken
    static constexpr int kPickPriority = 130;
    // A bomb asked for that cannot be placed (no room ahead, none left): "Bit", a low "uh-uh".
    static constexpr const char* kRefuseSound = "Bit";
    static constexpr float kRefuseVolume = 0.8f;
    static constexpr int kRefusePriority = 128;
    // Up or Down with the character's centre this close to a ladder's column (in cells) puts
    // it on the column and climbs, so a ladder needs no exact aim.
    static constexpr float kLadderReach = 0.35f;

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
    // Whether asking for Up or Down now would climb (any other direction: false).
    bool CanClimb(MobileController::Dirrects dir) const;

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

    // The slot of that kind, or null.
    MyBombs* slotOf(TypeMine type);
    // Says no to a bomb: the refusal sound and a flash of the bomb button or the key legend.
    void RefuseBomb();
    // For Up or Down: the column of the ladder within kLadderReach of the character's centre,
    // where there is one in its row or the next row that way.
    std::optional<int32_t> LadderColumn(MobileController::Dirrects dir) const;
    void playSound(const char* name, float volume, int priority);

    std::optional<GridPos> tracedPos_;  // the cell last reported to the trace
};
