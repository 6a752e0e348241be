#pragma once
// The walking enemy. It waits switched off inside its "E" cell until the cell goes; from its
// creation step on it chases the player: every frame it works out its grid cell, looks left and
// right along its own height for the player, and otherwise follows the last path its own search
// (the Dijkstra on its object) delivered. A new search starts as soon as the previous one has
// delivered. It walks, climbs stairs and falls under its own gravity through its capsule
// controller. Touching the player kills the player; lava, spikes and blasts kill the enemy,
// always through Die().
//
// The four operations a kind of enemy refines, in this order: the creation step (awake), the
// per-frame step (update), Die, and the contact step (onTriggerEnter). EnemyBomb refines all four.
//
// What the enemy's object carries (see content/enemy/EnemyContent.h): the tag "Enemy", a
// capsule CharacterController, an Animator with "walk", "stairmove" (bools), "die" (a trigger
// read back as a bool) and "attak" (a trigger), a Dijkstra and an AudioController with its audio
// source. The trigger volume that meets the player is a box on the child "Touch" (kTouchChild),
// whose EnemyTouch hands its contacts to this behaviour's contact step; it is the box collider
// that the death switches off. Keeping it off the tagged object means the stairs volumes, lava,
// spikes and blasts, which all find enemies by the tag "Enemy", meet each enemy through exactly
// one collider, its controller: a stairs volume counts an enemy once.
//
// Trace: "enemy" {what: released} at the creation step and {what: gone} when the object is
// destroyed (at the end of a death, or with its scene); "die" {who: enemy} when Die starts a
// death; each at the enemy's cell.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/path/PathInfo.h"
#include "game/level/Grid.h"
#include "game/player/MobileController.h"

namespace engine {
class Animator;
class BoxCollider;
class CharacterController;
class Collider;
}  // namespace engine

class CharContr;

class Enemy : public engine::Behaviour {
public:
    using Dirrects = MobileController::Dirrects;
    enum class Enem : int32_t { JustEnemy = 0, BombEnemy = 1 };

    // A path this heavy or heavier is no path; the placeholder made at creation weighs more, so
    // a new enemy stands still until its first search delivers.
    static constexpr float kNoPathWeight = 10000.f;
    static constexpr float kPlaceholderPathWeight = 20000.f;
    // Gravity: a slight push down while grounded, else 0.2 faster every frame (a per-frame step,
    // not scaled by the frame time), without limit.
    static constexpr float kGroundPush = -0.01f;
    static constexpr float kGravityStep = 0.2f;
    // Radians a walking enemy turns per frame, whatever the frame time.
    static constexpr float kTurnPerFrame = 1.f;
    // Height and centring errors smaller than these are left alone.
    static constexpr float kHeightTolerance = 0.2f;
    static constexpr float kCentreTolerance = 0.02f;
    // Seconds of game time from a death to the enemy's removal.
    static constexpr double kDeathTime = 2.0;
    static constexpr const char* kTouchChild = "Touch";

    // 1 plus the number of enemies that have started and are not yet gone; the level controller
    // sets it to 1 at each level start, and every path search sizes its per-frame work by it.
    static int32_t EnemyCount;

    // The creation step: runs when the enemy's cell releases it.
    void awake() override;
    // The per-frame step: choose a direction, then move.
    void update() override;
    // Starts the enemy's death; a second call does nothing.
    virtual void Die();
    // The contact step: another collider met the enemy's trigger volume.
    void onTriggerEnter(engine::Collider& other) override;
    void onDestroy() override;

    // The enemy's grid cell: (round(x), -round(y + offcetY)), halves to even.
    GridPos MyPosition() const;
    // The vertex name of a grid position ("CCRR").
    static std::string PosToString(GridPos pos);

    Enem Type = Enem::JustEnemy;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::CharacterController> e_contr;
    engine::Ref<engine::Animator> e_animat;
    float offcetY = 0.3f;
    bool iWillBeeDie = false;
    float MoveSpeed = 1.f;
    Dirrects direct = Dirrects::None;
    std::shared_ptr<PathInfo> myPath;
    int32_t CollisionWithStairs = 0;
    GridPos MyPos;
    float gravityForce = 0.f;
    bool iCanStartAlgoritmA = true;
    engine::Vec3 forRotateLeftRight{0.f};
    engine::Vec3 forRotateOnStairs{0.f};
    // The names of the current path: the very list of myPath after each delivered search, empty
    // when a search found none.
    std::shared_ptr<std::vector<std::string>> myPATH = std::make_shared<std::vector<std::string>>();

protected:
    Dirrects FindDirect();
    void Move();
    // Trace: "die" with `who` at the enemy's cell.
    void TraceDeath(const char* who) const;

private:
    void LeaveCell();
    void GamingGravty();
    engine::Routine MeDie();
    engine::Routine GenerateWayFromAlgoritmA();
    // Whether a ray from `origin` along `dir`, `length` long, first meets the player.
    bool SeesPlayer(const engine::Vec3& origin, const engine::Vec3& dir, float length) const;
    CharContr* playerChar() const;

    engine::Ref<engine::BoxCollider> touchBox_;
};
