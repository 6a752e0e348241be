/*
 * Runs the player character: walking, climbing, falling, dying, digging and the bomb stock. Each
 * frame update refreshes the grid cell in MyPos and then moves by the joystick direction, with the
 * stairs count deciding between gravity and climbing. Digging and bomb placing take two stages: a
 * request sets an animation trigger, and the animation's event later calls the method that acts,
 * through the targets bound in awake. The side chosen by the bomb request is kept in offcetBomb
 * for that later call. The selected kind is static, while the stock is a list with one entry per
 * kind.
 */
#include "game/player/CharContr.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "game/level/CubeControl.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelGenerator.h"
#include "game/levelctl/LevelController.h"
#include "game/player/MobileController.h"
#include "game/sound/AudioController.h"

namespace {
const engine::Vec3 kWorldForward(0.f, 0.f, 1.f);
const engine::Vec3 kWorldLeft(-1.f, 0.f, 0.f);
const engine::Vec3 kWorldRight(1.f, 0.f, 0.f);
}  // namespace

void CharContr::awake() {
    ch_contr = gameObject()->getComponent<engine::CharacterController>();
    ch_anim = gameObject()->getComponent<engine::Animator>();
    TransformMyMines = engine::findWithTag("MyMines");
    MyBombs::iUseBomb = TypeMine::None;
    startPos = gameObject()->position();
    SkriptAudio = gameObject()->getComponent<AudioController>();
    if (engine::Animator* anim = ch_anim.get()) {
        // The event names must match those the animations raise; a dig or a bomb drop takes effect
        // only through these two targets.
        anim->addEventTarget("Kopai", this, [this] { Kopai(); });
        anim->addEventTarget("SetBomb", this, [this] { SetBomb(); });
    }
}

void CharContr::update() {
    // Refreshed before Move, so during a frame MyPos is the cell the character stood in at its
    // start. The bomb methods read this stored cell.
    MyPos = MyPosition();
    // Traces only a change of cell, not every frame of movement.
    if (tracedPos_ != MyPos) {
        tracedPos_ = MyPos;
        engine::Trace::emit("player", {{"col", MyPos.x}, {"row", MyPos.y}});
    }
    Move();
}

GridPos CharContr::MyPosition() const { return GridPosOf(gameObject()->position()); }

bool CharContr::CanClimb(MobileController::Dirrects dir) const {
    using Dir = MobileController::Dirrects;
    return (dir == Dir::Up || dir == Dir::Down) && CollisionWithStairs >= 1;
}

// --- walking, climbing, falling ----------------------------------------------------------

void CharContr::Move() {
    engine::CharacterController* controller = ch_contr.get();
    engine::Animator* anim = ch_anim.get();
    if (!controller || !anim) return;
    const float dt = engine::Time::deltaTime();

    // A dead character only falls, stairs or not, and reads no input.
    if (anim->getBool("die")) {
        GamingGravty();
        controller->move({0.f, gravityForce * dt, 0.f});
        return;
    }
    // Both flags drop every frame and one is raised again below, so releasing the joystick ends
    // the animation without further code.
    anim->setBool("walk", false);
    anim->setBool("stairmove", false);

    float h = 0.f;
    float v = 0.f;
    const char* animation = nullptr;
    using Dir = MobileController::Dirrects;
    const Dir dir = MobileController::DirJostick();
    float snap = 0.f;  // sideways onto the ladder's column, this frame
    if ((dir == Dir::Up || dir == Dir::Down) && CollisionWithStairs >= 1) {
        // Climbing faces into the screen at once.
        gameObject()->lookAlong(kWorldForward);
        v = dir == Dir::Up ? 1.f : -1.f;
        animation = "stairmove";
        if (const std::optional<int32_t> column = LadderColumn(dir)) snap = static_cast<float>(*column) - gameObject()->position().x;
    } else if (dir == Dir::Left || dir == Dir::Right) {
        // Walking turns towards the side by at most a radian a frame, and walks at once.
        const engine::Vec3 side = dir == Dir::Left ? kWorldLeft : kWorldRight;
        gameObject()->lookAlong(engine::rotateTowards(gameObject()->forward(), side, kTurnPerFrame));
        h = side.x;
        animation = "walk";
    }
    if (animation) {
        anim->setBool(animation, true);
        h *= MoveSpeed;
        v *= MoveSpeed;
    }
    // Inside a stairs volume no gravity acts: the character walks level, climbs, or hangs still.
    if (CollisionWithStairs == 0) {
        // Climbing needs a count of at least 1, so v is still 0 here and gravity replaces no
        // climbing speed. Inside stairs gravityForce is left as it was.
        GamingGravty();
        v = gravityForce;
    }
    // h and v are speeds and are scaled by dt; snap is already a distance. At x 4.2 on column 4 it
    // is -0.2, the whole way to the column's centre in one frame.
    controller->move({h * dt + snap, v * dt, 0.f});
}

// Gives the column to line up with when climbing, or nothing when the character is too far from
// the column's centre or no free ladder is near. Move then climbs without a sideways shift.
std::optional<int32_t> CharContr::LadderColumn(MobileController::Dirrects dir) const {
    using Dir = MobileController::Dirrects;
    const float x = gameObject()->position().x;
    const GridPos at = MyPosition();
    if (std::abs(x - static_cast<float>(at.x)) > kLadderReach) return std::nullopt;
    // Rows grow downwards: from row 5, Down looks at rows 5 and 6, Up at rows 5 and 4. The next
    // row counts too, so that a ladder can be entered from above or below its end.
    const int32_t next = at.y + (dir == Dir::Down ? 1 : -1);
    // Only a ladder whose cell has gone ("s") stands free to climb.
    for (int32_t row : {at.y, next}) {
        const std::optional<char32_t> c = GridCharAt(LevelGenerator::cubes, at.x, row);
        if (c && *c == U's') return at.x;
    }
    return std::nullopt;
}

// Adds one frame's worth of fall speed, so it must run at most once a frame; Move calls it on
// either its dead or its living path. On the ground the speed is set back to a constant, so a new
// fall does not start with the speed of the last one.
void CharContr::GamingGravty() {
    engine::CharacterController* controller = ch_contr.get();
    if (controller && controller->isGrounded()) {
        gravityForce = kGroundPush;
    } else {
        gravityForce -= kGravity * engine::Time::deltaTime();
    }
}

// --- death and revival -------------------------------------------------------------------

void CharContr::Die() {
    // Repeated hits do nothing until Raise clears the flag, so one death gives one trace and one
    // menu routine.
    if (iDie) return;
    iDie = true;
    const GridPos at = MyPosition();
    engine::Trace::emit("die", {{"who", "player"}, {"col", at.x}, {"row", at.y}});
    startRoutine(MeDie());
}

engine::Routine CharContr::MeDie() {
    if (engine::Animator* anim = ch_anim.get()) anim->setTrigger("die");
    co_await engine::WaitForSeconds(kDeathToMenu);
    // Started here, on the character: it ends if the character is switched off.
    if (LevelController* level = LevelController::_LevelController.get()) {
        startRoutine(level->MenusBut(LevelController::MenuState::Lose));
    }
}

// Puts the character back at the position stored in awake. The bomb stock and the selected kind
// are not touched.
void CharContr::Raise() {
    if (engine::Animator* anim = ch_anim.get()) anim->setBool("die", false);
    engine::CharacterController* controller = ch_contr.get();
    // The jump to the start happens with controller and object both off, and the controller is on
    // again before the object is. Switching the object off also ends a MeDie still waiting, so its
    // menu does not open after the revival.
    if (controller) controller->setEnabled(false);
    gameObject()->setActive(false);
    gameObject()->setPosition(startPos);
    if (controller) controller->setEnabled(true);
    gameObject()->setActive(true);
    // The jump leaves any stairs behind. A count left above 0 would keep gravity off in Move.
    CollisionWithStairs = 0;
    iDie = false;
}

// --- digging -----------------------------------------------------------------------------

void CharContr::StartAnimKopai() {
    if (engine::Animator* anim = ch_anim.get()) anim->setTrigger("attak");
}

void CharContr::Kopai() {
    const int32_t n = engine::Random::range(1, kSwingSounds + 1);
    playSound(("Vzmax" + std::to_string(n)).c_str(), kSwingVolume, kSwingPriority);

    const engine::Vec3 origin = gameObject()->position() + engine::Vec3(0.f, offcetKopai, 0.f);
    // The direction is given in the character's own axes, so the ray slants down towards the side
    // it faces. A hit on something without a CubeControl is ignored, though the swing has already
    // sounded.
    const engine::Vec3 direction =
        glm::normalize(gameObject()->transformDirection({0.f, kDigRayDown, kDigRayAhead}));
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(origin, direction, DistanceRayCust, hit)) return;
    engine::GameObject* struck = hit.gameObject();
    if (CubeControl* cell = struck ? struck->getComponent<CubeControl>() : nullptr) {
        cell->TryDestroyMe(false);
    }
}

// --- bombs -------------------------------------------------------------------------------

void CharContr::StartAnimSetBomb() {
    // Without a bomb, or without room for it, the request is refused, and says so.
    if (MyBombs::iUseBomb == TypeMine::None) {
        RefuseBomb();
        return;
    }
    // Facing straight into the screen after a climb counts as facing left.
    offcetBomb = gameObject()->forward().x > 0.f ? 1 : -1;
    // Only an empty cell or standing stairs take a bomb; a cell outside the grid rows is refused.
    const std::optional<char32_t> ahead = GridCharAt(LevelGenerator::cubes, MyPos.x + offcetBomb, MyPos.y);
    if (!ahead || !(*ahead == U's' || IsWhiteSpace(*ahead))) {
        RefuseBomb();
        return;
    }
    // No bomb is spent yet: the count drops in SetBomb, when the animation reaches its event.
    if (engine::Animator* anim = ch_anim.get()) anim->setTrigger("setbomb");
}

void CharContr::RefuseBomb() {
    playSound(kRefuseSound, kRefuseVolume, kRefusePriority);
    LevelController::FlashBomb();
}

void CharContr::SetBomb() {
    playSound("Cok", kDropVolume, kDropPriority);
    const TypeMine kind = MyBombs::iUseBomb;
    MyBombs* slot = slotOf(kind);
    // The animation may drop after the last bomb is gone: nothing to place then.
    if (!slot) return;

    // Row numbers grow downwards while world y grows upwards, hence the minus below: standing at
    // column 7, row 3 and facing right, the bomb goes to cell (8, 3), world position (8, -3).
    const GridPos at{MyPos.x + offcetBomb, MyPos.y};
    engine::instantiate(typeMineName(kind),
                        engine::Vec3(static_cast<float>(at.x), -static_cast<float>(at.y), 0.f),
                        engine::identityRotation(), TransformMyMines.get());
    engine::Trace::emit("bomb",
                        {{"what", "placed"}, {"kind", typeMineName(kind)}, {"col", at.x}, {"row", at.y}});

    slot->count -= 1;
    if (slot->count <= 0) {
        // Erasing leaves slot dangling, so it must not be used after this; kind is a copy and
        // stays valid. With one bomb of a first kind and two of a second, placing the first leaves
        // the second selected.
        std::erase_if(listMyBombs, [kind](const MyBombs& b) { return b.type == kind; });
        MyBombs::iUseBomb = listMyBombs.empty() ? TypeMine::None : listMyBombs.front().type;
    }
    LevelController::InitBombCount();
}

void CharContr::TakeBomb(int32_t count, TypeMine type) {
    playSound("Click", kPickVolume, kPickPriority);
    // Adding to an existing entry keeps one entry per kind, which slotOf and SwapBomb rely on. The
    // kind just picked up becomes the selected one.
    if (MyBombs* slot = slotOf(type)) {
        slot->count += count;
    } else {
        listMyBombs.emplace_back(count, type);
    }
    MyBombs::iUseBomb = type;
    LevelController::InitBombCount();
}

void CharContr::SwapBomb() {
    if (AudioController* audio = SkriptAudio.get()) audio->ClickSound();
    if (listMyBombs.size() < 2) return;
    size_t i = 0;
    while (i < listMyBombs.size() && listMyBombs[i].type != MyBombs::iUseBomb) ++i;
    // Wraps round: with three kinds, index 2 is followed by 0. A selected kind that is not in the
    // list leaves i at the size, which also gives 0.
    const size_t next = i + 1 >= listMyBombs.size() ? 0 : i + 1;
    MyBombs::iUseBomb = listMyBombs[next].type;
    LevelController::InitBombCount();
}

// The pointer goes into the list's own storage and holds only until an entry is added or erased.
MyBombs* CharContr::slotOf(TypeMine type) {
    for (MyBombs& b : listMyBombs) {
        if (b.type == type) return &b;
    }
    return nullptr;
}

void CharContr::playSound(const char* name, float volume, int priority) {
    if (AudioController* audio = SkriptAudio.get()) audio->PlaySound(name, volume, priority);
}
