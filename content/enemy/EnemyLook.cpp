/*
 * Builds an enemy out of balls and boxes and poses them afresh on every update from the enemy's
 * animator. buildEnemyModel() hangs the parts under a turned model object and leaves references to
 * the moving ones in the EnemyLook it adds there. update() finds the animator on that object's
 * parent and hands the state's name, its progress and the clock to pose(). pose() starts from
 * fixed rest positions, the same numbers the builder places the parts at, so a change to one has
 * to be made in both.
 */
#include "content/enemy/EnemyLook.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kTwoPi = 6.2831853f;
constexpr float kLegSwing = 0.7f;     // radians either way in a step
constexpr float kArmReach = 0.12f;    // how far a climbing arm reaches up
constexpr float kLunge = 0.18f;       // how far the head goes forward in the attack
constexpr float kTremble = 0.02f;     // a lit bomb enemy's shaking, either way
constexpr float kTrembleRate = 45.f;  // radians per second

struct Part {
    const char* name;
    Vec3 at;
    Vec3 size;  // a box, or a ball when x == y == z
};

std::shared_ptr<engine::Material> material(const char* name, const engine::Vec4& colour) {
    return std::make_shared<engine::Material>(name, colour);
}

// A ball gets its size from the mesh radius and keeps a scale of 1, so children hung on it (eyes,
// the carried bomb, the fuse) are not stretched. A box is a unit cube stretched by its scale.
GameObject* part(GameObject* parent, const Part& p, const std::shared_ptr<engine::Material>& look) {
    auto* o = GameObject::create(p.name, parent);
    o->setLocalPosition(p.at);
    const bool ball = p.size.x == p.size.y && p.size.y == p.size.z;
    auto mesh = ball ? engine::Mesh::sphere(0.5f * p.size.x, 12, 8) : engine::Mesh::cube(1.f);
    if (!ball) o->setLocalScale(p.size);
    o->addComponent<engine::MeshRenderer>(mesh, look);
    return o;
}

}  // namespace

GameObject* buildEnemyModel(GameObject* enemy, EnemyKind kind, const Vec3& front) {
    // Made on the first call and shared by every enemy built after it, so changing one of these
    // materials changes all the models that wear it.
    static const auto grub = material("EnemyBody", {0.45f, 0.62f, 0.2f, 1.f});
    static const auto shell = material("EnemyBombBody", {0.55f, 0.25f, 0.15f, 1.f});
    static const auto limb = material("EnemyLimb", {0.2f, 0.15f, 0.1f, 1.f});
    static const auto eye = material("EnemyEye", {1.f, 0.9f, 0.2f, 1.f});
    static const auto iron = material("EnemyBomb", {0.1f, 0.1f, 0.12f, 1.f});

    auto* model = GameObject::create("Model", enemy);
    // The turn sits on the model, so pose() can lunge along z and tilt about x whichever way the
    // enemy faces.
    model->setLocalRotation(engine::fromToRotation({0.f, 0.f, 1.f}, front));
    auto* look = model->addComponent<EnemyLook>();
    const auto& skin = kind == EnemyKind::Bomb ? shell : grub;
    look->body = part(model, {"Body", {0.f, 0.38f, 0.f}, {0.5f, 0.5f, 0.5f}}, skin);
    look->head = part(model, {"Head", {0.f, 0.62f, 0.14f}, {0.3f, 0.3f, 0.3f}}, skin);
    part(look->head.get(), {"EyeLeft", {-0.07f, 0.04f, 0.13f}, {0.07f, 0.07f, 0.07f}}, eye);
    part(look->head.get(), {"EyeRight", {0.07f, 0.04f, 0.13f}, {0.07f, 0.07f, 0.07f}}, eye);
    look->legLeft = part(model, {"LegLeft", {-0.12f, 0.1f, 0.f}, {0.08f, 0.2f, 0.08f}}, limb);
    look->legRight = part(model, {"LegRight", {0.12f, 0.1f, 0.f}, {0.08f, 0.2f, 0.08f}}, limb);
    look->armLeft = part(model, {"ArmLeft", {-0.28f, 0.42f, 0.05f}, {0.07f, 0.22f, 0.07f}}, limb);
    look->armRight = part(model, {"ArmRight", {0.28f, 0.42f, 0.05f}, {0.07f, 0.22f, 0.07f}}, limb);
    if (kind == EnemyKind::Bomb) {
        // The bomb it carries on its back, with the fuse sticking out.
        GameObject* bomb =
            part(look->body.get(), {"Carried", {0.f, 0.28f, -0.12f}, {0.3f, 0.3f, 0.3f}}, iron);
        part(bomb, {"Fuse", {0.f, 0.18f, 0.f}, {0.03f, 0.1f, 0.03f}}, limb);
    }
    return model;
}

// Does nothing while the enemy has no animator or the body is not set; pose() relies on this and
// uses body without a check of its own.
void EnemyLook::update() {
    GameObject* enemy = gameObject()->parent();
    auto* anim = enemy ? enemy->getComponent<engine::Animator>() : nullptr;
    if (!anim || !body) return;
    pose(anim->stateName(), anim->stateProgress(), engine::Time::time());
}

// Writes absolute values, so nothing builds up from frame to frame, and a state with no branch
// here shows the rest pose.
void EnemyLook::pose(const std::string& state, float progress, double time) {
    const float swing = std::sin(kTwoPi * progress);
    const auto tilt = [](const engine::Ref<GameObject>& o, float radians) {
        if (o) o->setLocalRotation(glm::angleAxis(radians, Vec3(1.f, 0.f, 0.f)));
    };
    const auto lift = [](const engine::Ref<GameObject>& o, float base, float by) {
        if (!o) return;
        Vec3 p = o->localPosition();
        p.y = base + by;
        o->setLocalPosition(p);
    };
    float legs = 0.f, arms = 0.f, armLift = 0.f, lunge = 0.f, squash = 1.f, shake = 0.f;
    if (state == "Walk") {
        legs = kLegSwing * swing;
        // Each arm goes against the leg on its own side, half as far: at progress 0.25 the left
        // leg is at 0.7 radians and the left arm at -0.35.
        arms = -0.5f * kLegSwing * swing;
    } else if (state == "Climb") {
        armLift = kArmReach * swing;
        legs = 0.3f * kLegSwing * swing;
    } else if (state == "Attack") {
        // Half a sine wave: out and back once per attack. At progress 0.5 the head is furthest
        // forward, at z 0.14 + 0.18 = 0.32.
        lunge = kLunge * std::sin(0.5f * kTwoPi * progress);
        arms = -1.2f * std::sin(0.5f * kTwoPi * progress);
    } else if (state == "Die") {
        squash = 1.f - 0.7f * progress;
    } else if (state == "Lit") {
        // Driven by the clock, not by progress, so the shaking keeps its pace (about 7 times a
        // second) however long the state lasts.
        shake = kTremble * std::sin(kTrembleRate * static_cast<float>(time));
    }
    tilt(legLeft, legs);
    tilt(legRight, -legs);
    tilt(armLeft, arms);
    tilt(armRight, -arms);
    lift(armLeft, 0.42f, armLift);
    lift(armRight, 0.42f, -armLift);
    // Overwrites the whole scale, which works because the body is a ball with a scale of 1.
    // Heights shrink by the same factor, so it sinks towards the ground: at the end of "Die"
    // squash is 0.3 and the body's middle is at 0.114.
    body->setLocalScale({1.f, squash, 1.f});
    body->setLocalPosition({shake, 0.38f * squash, 0.f});
    if (head) head->setLocalPosition({shake, 0.62f * squash, 0.14f + lunge});
}

}  // namespace content
