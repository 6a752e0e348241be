/*
 * Drives an enemy by choosing a direction each frame and moving its capsule that way. FindDirect
 * stores the current cell in MyPos and tries line of sight first, then the last delivered path;
 * Move reads both MyPos and direct, so it must run after FindDirect. Path searches run in a
 * routine across frames and replace myPath when done, while the enemy goes on following the old
 * one. Death is a second routine, started once by Die.
 */
#include "game/enemy/Enemy.h"

#include <cmath>
#include <cstdlib>

#include "engine/anim/Animator.h"
#include "engine/core/Collider.h"
#include "engine/core/Engine.h"
#include "engine/core/Trace.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "game/level/CubeControl.h"
#include "game/level/LevelGenerator.h"
#include "game/path/Dijkstra.h"
#include "game/path/GridGraph.h"
#include "game/player/CharContr.h"
#include "game/sound/AudioController.h"

int32_t Enemy::EnemyCount = 1;

namespace {

constexpr float kCreationVolume = 1.f;
constexpr int kCreationPriority = 129;
constexpr float kCatchVolume = 0.8f;
constexpr int kCatchPriority = 128;
// The sound of an enemy catching the player; its first letter is the Cyrillic capital Es.
constexpr const char* kCatchSound = "\u0421rack";

// (x, y) at unit length, or zero for a vector of no length.
engine::Vec2 UnitOrZero(engine::Vec2 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    // Very short vectors give zero, which avoids dividing by a length of zero when the enemy is
    // already centred.
    return len > 1e-5f ? v / len : engine::Vec2(0.f);
}

}  // namespace

void Enemy::awake() {
    LeaveCell();
    player = engine::findWithTag("Player");
    e_contr = gameObject()->getComponent<engine::CharacterController>();
    e_animat = gameObject()->getComponent<engine::Animator>();
    if (engine::GameObject* touch = gameObject()->find(kTouchChild))
        touchBox_ = touch->getComponent<engine::BoxCollider>();
    myPath = std::make_shared<PathInfo>(kPlaceholderPathWeight);
    forRotateLeftRight = engine::Vec3(-1.f, 0.f, 0.f);
    forRotateOnStairs = engine::Vec3(0.f, 0.f, 1.f);
    // Taken back at the end of a death, in MeDie or in the bomb enemy's Det, and not in onDestroy.
    EnemyCount = EnemyCount + 1;
    if (auto* sound = gameObject()->getComponent<AudioController>()) {
        sound->PlaySound(Type == Enem::BombEnemy ? "Enemy1" : "Enemy2", kCreationVolume,
                         kCreationPriority);
    }
    const GridPos at = MyPosition();
    engine::Trace::emit("enemy", {{"what", "released"}, {"col", at.x}, {"row", at.y}});
}

void Enemy::LeaveCell() {
    // Released, the enemy still stands inside its cell, which goes only at the end of the next
    // frame. The doomed cell's box is switched off now: otherwise the enemy's first move would
    // push its capsule out of the box, out of the level's plane.
    engine::GameObject* cell = gameObject()->parent();
    auto* cube = cell ? cell->getComponent<CubeControl>() : nullptr;
    // The box is left on unless the parent is a cell already marked for destruction.
    if (!cube || !cube->IwillBeDestroed) return;
    if (auto* box = cell->getComponent<engine::BoxCollider>()) box->setEnabled(false);
}

void Enemy::update() {
    direct = FindDirect();
    Move();
}

void Enemy::onDestroy() {
    const GridPos at = MyPosition();
    engine::Trace::emit("enemy", {{"what", "gone"}, {"col", at.x}, {"row", at.y}});
}

// With offcetY 0.3, a position of x 3.2 and y -4.1 gives column 3 and row 4, since -4.1 + 0.3 =
// -3.8 rounds to -4. Rows count downwards.
GridPos Enemy::MyPosition() const { return GridPosOf(gameObject()->position(), offcetY); }

std::string Enemy::PosToString(GridPos pos) { return VertexName(pos); }

CharContr* Enemy::playerChar() const {
    return player ? player->getComponent<CharContr>() : nullptr;
}

bool Enemy::SeesPlayer(const engine::Vec3& origin, const engine::Vec3& dir, float length) const {
    // Only the player as the first hit counts, so a ray that cannot reach the player's capsule
    // (another row, the other way, too short) is not cast at all: most enemies' rays, most frames.
    if (!player || !engine::Physics::rayMayHit(origin, dir, length, *player)) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(origin, dir, length, hit)) return false;
    return hit.gameObject() == player.get();
}

// Returns None outside the grid, without a player, while either side is dying, or when no next
// step is known. A sighted player takes precedence over the path, and no new search starts in that
// frame.
Enemy::Dirrects Enemy::FindDirect() {
    MyPos = MyPosition();
    const GridRows& rows = LevelGenerator::cubes;
    const long width = rows.empty() ? 0 : static_cast<long>(rows[0].size());
    // The sizes are converted to signed before 1 is subtracted. An empty grid then has the limit
    // -1 and rejects each position, where an unsigned 0 - 1 would wrap to a huge limit.
    if (MyPos.x < 0 || MyPos.y < 0 || MyPos.x > width - 1 ||
        MyPos.y > static_cast<long>(rows.size()) - 1) {
        return Dirrects::None;
    }
    // Tried again here because the player may not have been found in awake.
    if (!player) player = engine::findWithTag("Player");
    if (!player) return Dirrects::None;
    auto* playerAnim = player->getComponent<engine::Animator>();
    if ((playerAnim && playerAnim->getBool("die")) || (e_animat && e_animat->getBool("die")))
        return Dirrects::None;

    // Line of sight along the enemy's own height, as far as the player is.
    const engine::Vec3 here = gameObject()->position();
    const engine::Vec3 origin(here.x, here.y + offcetY, here.z);
    const float reach = glm::distance(here, player->position());
    if (SeesPlayer(origin, engine::Vec3(1.f, 0.f, 0.f), reach)) return Dirrects::Right;
    if (SeesPlayer(origin, engine::Vec3(-1.f, 0.f, 0.f), reach)) return Dirrects::Left;

    // The flag allows one search at a time. Until it delivers, the code below works with the
    // previous path.
    if (iCanStartAlgoritmA) startRoutine(GenerateWayFromAlgoritmA());

    if (!myPath || myPath->PathWeight >= kNoPathWeight) return Dirrects::None;
    const std::vector<std::string>& names = myPath->Path;
    const std::string mine = PosToString(MyPos);
    size_t at = 0;
    while (at < names.size() && names[at] != mine) ++at;
    // Covers an empty path, a cell that is not on the path, and the path's last cell. For the path
    // "0304", "0404" and cell (3, 4), at is 0 and the next vertex (4, 4) gives Right.
    if (at + 1 >= names.size()) return Dirrects::None;
    const GridPos next = GridPosOfVertex(names[at + 1]);
    if (next.x > MyPos.x) return Dirrects::Right;
    if (next.x < MyPos.x) return Dirrects::Left;
    if (next.y < MyPos.y) return Dirrects::Up;
    if (next.y > MyPos.y) return Dirrects::Down;
    return Dirrects::None;
}

// Runs one search from the cell held in MyPos to the player's cell, waits frame by frame for
// ICheckPath, then publishes the result. The player may have moved on meanwhile, so the path leads
// to where they were at the start.
engine::Routine Enemy::GenerateWayFromAlgoritmA() {
    iCanStartAlgoritmA = false;
    Dijkstra* search = gameObject()->getComponent<Dijkstra>();
    CharContr* target = playerChar();
    const GridPos finish = target ? target->MyPos : GridPos{};
    search->FindShortestPath(PosToString(MyPos), PosToString(finish), LevelGenerator::MyGraph);
    while (!search->ICheckPath) co_await engine::NextFrame();
    myPath = search->NewPath;
    if (myPath) {
        // The same list object as the delivered path, not a copy.
        myPATH = std::shared_ptr<std::vector<std::string>>(myPath, &myPath->Path);
    } else {
        myPATH = std::make_shared<std::vector<std::string>>();
    }
    // Lowered again, or the next search's wait would end at once on this old signal.
    search->ICheckPath = false;
    iCanStartAlgoritmA = true;
}

// Turns direct into a velocity of at most MoveSpeed, then lets gravity replace the vertical part
// when the enemy touches no stairs.
void Enemy::Move() {
    const float dt = engine::Engine::get().deltaTime();
    const engine::Vec3 here = gameObject()->position();
    engine::Vec2 velocity(0.f);

    // How far the reference point lies below its cell's height, and left of its column's centre.
    float dy = -(here.y + offcetY) - static_cast<float>(MyPos.y);
    // In row 4 with offcetY 0.3, y -4.6 gives 4.3 - 4 = 0.3, which steers a walker up; y -4.4
    // gives 0.1 and is ignored.
    if (std::abs(dy) < kHeightTolerance) dy = 0.f;
    float dx = static_cast<float>(MyPos.x) - here.x;
    if (std::abs(dx) < kCentreTolerance) dx = 0.f;

    // Cleared each frame and set again below only for the movement chosen, so standing still needs
    // no case of its own.
    if (e_animat) {
        e_animat->setBool("walk", false);
        e_animat->setBool("stairmove", false);
    }
    const auto walkTowards = [&](const engine::Vec3& facing) {
        if (e_animat) e_animat->setBool("walk", true);
        // A half turn is about 3.14 radians, so at 1 radian per frame it takes four frames.
        gameObject()->lookAlong(
            engine::rotateTowards(gameObject()->forward(), facing, kTurnPerFrame));
    };
    switch (direct) {
        case Dirrects::Up:
        case Dirrects::Down:
            if (CollisionWithStairs < 1) {
                // Off the stairs the enemy only slides towards its column's centre.
                velocity = UnitOrZero({dx, 0.f}) * MoveSpeed;
            } else {
                gameObject()->lookAlong(forRotateOnStairs);
                // Climbing also drifts towards the column's centre: at x 3.2 in column 3, dx is
                // -0.2.
                velocity = UnitOrZero({dx, direct == Dirrects::Up ? 1.f : -1.f}) * MoveSpeed;
                if (e_animat) e_animat->setBool("stairmove", true);
            }
            break;
        case Dirrects::Left:
            walkTowards(forRotateLeftRight);
            velocity = UnitOrZero({-1.f, dy}) * MoveSpeed;
            break;
        case Dirrects::Right:
            walkTowards(-forRotateLeftRight);
            velocity = UnitOrZero({1.f, dy}) * MoveSpeed;
            break;
        case Dirrects::None:
            break;
    }
    // Replaces the vertical speed chosen above, so the height correction dy takes effect only on
    // stairs. On stairs gravityForce is not updated and keeps its last value.
    if (CollisionWithStairs == 0) {
        GamingGravty();
        velocity.y = gravityForce;
    }
    if (e_contr) e_contr->move(engine::Vec3(velocity.x * dt, velocity.y * dt, 0.f));
}

// Starting from -0.01 on the ground, three airborne frames bring the speed to -0.61; landing
// resets it.
void Enemy::GamingGravty() {
    if (e_contr && e_contr->isGrounded()) {
        gravityForce = kGroundPush;
    } else {
        gravityForce = gravityForce - kGravityStep;
    }
}

void Enemy::Die() {
    // A second death routine would lower EnemyCount twice for one enemy.
    if (iWillBeeDie) return;
    iWillBeeDie = true;
    TraceDeath("enemy");
    startRoutine(MeDie());
}

void Enemy::TraceDeath(const char* who) const {
    const GridPos at = MyPosition();
    engine::Trace::emit("die", {{"who", who}, {"col", at.x}, {"row", at.y}});
}

// The touch box goes off first, so a dying enemy cannot catch the player. update keeps running
// during the wait: while "die" reads true FindDirect answers None, yet gravity still pulls the
// body down.
engine::Routine Enemy::MeDie() {
    if (e_animat) e_animat->setTrigger("die");
    if (touchBox_) touchBox_->setEnabled(false);
    co_await engine::WaitForSeconds(kDeathTime);
    EnemyCount = EnemyCount - 1;
    engine::destroy(gameObject());
}

// Called by EnemyTouch for contacts of the child's volume; anything but the player is ignored.
void Enemy::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* o = other.gameObject();
    if (!o || o->tag() != "Player") return;
    if (auto* sound = gameObject()->getComponent<AudioController>())
        sound->PlaySound(kCatchSound, kCatchVolume, kCatchPriority);
    if (e_animat) e_animat->setTrigger("attak");
    if (CharContr* victim = o->getComponent<CharContr>()) victim->Die();
}
