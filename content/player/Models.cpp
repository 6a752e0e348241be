/*
 * Builds characters and bombs from simple shapes hung as named child objects, and poses the
 * characters on each update. The builders place the shapes at fixed offsets from the model's
 * origin, which lies at floor level, and a finished character gets a CharacterLook. That component
 * reads the animator on the model's parent and finds the joints again by name, so the names given
 * to the builders and those in the pose code must match. What sits in function statics is made on
 * first use and shared by later models.
 */
#include "content/player/Models.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

// Heights above the feet.
constexpr float kHip = 0.3f;
constexpr float kShoulder = 0.66f;
// Equal to kHip, so a leg hanging straight from its joint ends at height 0, the feet.
constexpr float kLegLength = 0.3f;
constexpr float kArmLength = 0.3f;
constexpr float kHeadRadius = 0.13f;

// Makes a new material on every call; sharing comes from callers keeping the result in a static.
std::shared_ptr<engine::Material> material(const std::string& name, const Vec4& colour) {
    return std::make_shared<engine::Material>(name, colour);
}

// A null mesh gives a bare object without a renderer, which limb() uses as a pivot.
GameObject* part(const char* name, GameObject* parent, const Vec3& at, std::shared_ptr<engine::Mesh> mesh,
                 std::shared_ptr<engine::Material> look) {
    auto* o = GameObject::create(name, parent);
    o->setLocalPosition(at);
    if (mesh) o->addComponent<engine::MeshRenderer>(std::move(mesh), std::move(look));
    return o;
}

// A limb hangs from its joint: the joint object turns, the box below it follows.
GameObject* limb(const char* name, GameObject* model, const Vec3& joint, float length, float thickness,
                 const std::shared_ptr<engine::Material>& look) {
    auto* j = part(name, model, joint, nullptr, nullptr);
    // The box is centred half a length below the joint, so it turns about its upper end: an arm of
    // 0.3 spans y 0 to -0.3.
    auto mesh = engine::MeshBuilder().box(Vec3(0.f, -0.5f * length, 0.f), Vec3(thickness, length, thickness)).build();
    part("Bone", j, Vec3(0.f), std::move(mesh), look);
    return j;
}

// Turns a joint about the character's sideways axis: negative angles swing a hanging limb
// forwards, positive ones backwards.
void swing(GameObject* model, const char* joint, float angle) {
    // The angle replaces the joint's rotation, so nothing builds up between updates; a missing
    // joint is skipped.
    if (GameObject* j = model->find(joint)) j->setLocalRotation(glm::angleAxis(angle, Vec3(1.f, 0.f, 0.f)));
}

}  // namespace

// The headgear sits on the head (a sphere of radius kHeadRadius around `head`).
void buildHeadgear(GameObject* model, Vec3 head, Headgear headgear) {
    static const auto hatYellow = material("HardHat", {0.95f, 0.78f, 0.1f, 1.f});
    static const auto lamp = material("HatLamp", {1.f, 1.f, 0.85f, 1.f});
    static const auto helmetGreen = material("Helmet", {0.22f, 0.32f, 0.15f, 1.f});
    static const auto furGrey = material("MouseFur", {0.6f, 0.6f, 0.65f, 1.f});
    static const auto earPink = material("MouseEar", {0.95f, 0.6f, 0.65f, 1.f});
    static const auto dome = engine::Mesh::sphere(kHeadRadius + 0.02f, 12, 8);
    static const auto brim = engine::MeshBuilder().cylinder(Vec3(0.f), 0.19f, 0.19f, 0.025f, 16).build();
    static const auto ear = engine::Mesh::sphere(0.065f, 10, 6);
    static const auto light = engine::Mesh::sphere(0.035f, 8, 6);
    switch (headgear) {
        case Headgear::None: break;
        case Headgear::HardHat:
        case Headgear::Helmet: {
            const auto& look = headgear == Headgear::HardHat ? hatYellow : helmetGreen;
            // Radius 0.15 flattened to 0.1125 and raised by 0.05 puts the crown 0.1625 above the
            // head's centre, clear of the skull at 0.13.
            part("Hat", model, head + Vec3(0.f, 0.05f, 0.f), dome, look)->setLocalScale({1.f, 0.75f, 1.f});
            part("Brim", model, head + Vec3(0.f, 0.03f, 0.f), brim, look);
            if (headgear == Headgear::HardHat) part("Lamp", model, head + Vec3(0.f, 0.09f, kHeadRadius + 0.01f), light, lamp);
            break;
        }
        case Headgear::MouseEars:
            for (float side : {-1.f, 1.f}) {
                part("Ear", model, head + Vec3(0.1f * side, 0.12f, 0.f), ear, furGrey)->setLocalScale({1.f, 1.f, 0.4f});
                // The pink reaches 0.02 + 0.065 * 0.3 = 0.0395 forward, past the grey ear's 0.026,
                // so it shows in front but not behind.
                part("EarInside", model, head + Vec3(0.1f * side, 0.12f, 0.02f), ear, earPink)->setLocalScale({0.6f, 0.6f, 0.3f});
            }
            break;
    }
}

void buildCharacterModel(GameObject* model, const Vec4& colour, Headgear headgear) {
    static const auto skin = material("PlayerSkin", {0.93f, 0.76f, 0.6f, 1.f});
    static const auto boots = material("PlayerBoots", {0.25f, 0.17f, 0.1f, 1.f});
    static const auto body = engine::MeshBuilder().box(Vec3(0.f), Vec3(0.34f, 0.36f, 0.22f)).build();
    static const auto head = engine::Mesh::sphere(kHeadRadius, 12, 8);
    // Not static, as the colour differs by character: a static would keep the first caller's
    // colour.
    const auto clothes = material("PlayerClothes", colour);

    part("Body", model, {0.f, 0.5f * (kHip + kShoulder) + 0.02f, 0.f}, body, clothes);
    part("Head", model, {0.f, kShoulder + 0.16f, 0.f}, head, skin);
    // Two dark eyes on the front of the head (the model looks along its +z).
    static const auto eyeMesh = engine::Mesh::sphere(0.022f, 8, 6);
    static const auto eyeDark = material("PlayerEyes", {0.1f, 0.07f, 0.05f, 1.f});
    for (float side : {-1.f, 1.f}) part("Eye", model, {0.045f * side, kShoulder + 0.18f, kHeadRadius - 0.01f}, eyeMesh, eyeDark);
    buildHeadgear(model, {0.f, kShoulder + 0.16f, 0.f}, headgear);
    // Half the body's width, 0.17, plus half the arm's thickness, 0.04, gives 0.21: the arms just
    // touch the sides.
    limb("ArmL", model, {-0.21f, kShoulder, 0.f}, kArmLength, 0.08f, clothes);
    limb("ArmR", model, {0.21f, kShoulder, 0.f}, kArmLength, 0.08f, clothes);
    limb("LegL", model, {-0.09f, kHip, 0.f}, kLegLength, 0.1f, boots);
    limb("LegR", model, {0.09f, kHip, 0.f}, kLegLength, 0.1f, boots);
    model->addComponent<CharacterLook>();
}

void buildBombModel(GameObject* model, TypeMine kind, float scale) {
    static const auto iron = material("BombIron", {0.12f, 0.12f, 0.14f, 1.f});
    static const auto red = material("DynamiteRed", {0.78f, 0.12f, 0.1f, 1.f});
    static const auto fuse = material("Fuse", {0.85f, 0.75f, 0.5f, 1.f});
    // Scaling works about the origin at floor level, so a smaller bomb still rests on the floor.
    model->setLocalScale(Vec3(scale));
    model->setLocalPosition({0.f, -0.5f, 0.f});  // the cell's floor
    if (kind == TypeMine::JustDynamite) {
        engine::MeshBuilder sticks;
        // Spacing of 0.1 is twice the radius, so neighbouring sticks touch.
        for (float x : {-0.1f, 0.f, 0.1f}) sticks.cylinder({x, 0.f, 0.f}, 0.05f, 0.05f, 0.4f, 10);
        part("Sticks", model, Vec3(0.f), sticks.build(), red);
    } else {
        part("Ball", model, {0.f, 0.22f, 0.f}, engine::Mesh::sphere(0.22f, 14, 10), iron);
    }
    part("Fuse", model, {0.f, 0.42f, 0.f}, engine::MeshBuilder().cylinder(Vec3(0.f), 0.02f, 0.02f, 0.12f, 6).build(),
         fuse);
}

void CharacterLook::update() {
    GameObject* model = gameObject();
    GameObject* character = model->parent();
    auto* anim = character ? character->getComponent<engine::Animator>() : nullptr;
    // Without a parent that has an animator, the model keeps the pose it has.
    if (!anim) return;
    const std::string& state = anim->stateName();
    const float p = anim->stateProgress();
    // One full swing per pass of the state: 0 at p = 0, 1 at 0.25, -1 at 0.75 and 0 again at 1, so
    // a loop joins smoothly.
    const float wave = std::sin(kTwoPi * p);

    // Zero is the rest pose, which a state without a branch below gets.
    float legs = 0.f, armL = 0.f, armR = 0.f, bend = 0.f, fall = 0.f;
    if (state == "Walk") {
        legs = kWalkSwing * wave;
        armL = legs;
        armR = -legs;
    } else if (state == "Climb") {
        // Each arm moves between -1.2 and -2.1, always raised forwards, and one is highest when
        // the other is lowest.
        armL = -kClimbSwing * (1.f + wave) * 0.5f - 1.2f;
        armR = -kClimbSwing * (1.f - wave) * 0.5f - 1.2f;
        legs = 0.3f * wave;
    } else if (state == "Dig") {
        armR = kDigRaise - (kDigRaise + 0.6f) * p;  // from behind the head down to the cell ahead
        armL = armR;
    } else if (state == "Drop") {
        // Half a sine: upright at both ends, bent by 0.6 at p = 0.5, when the arms reach -1.2.
        bend = kDropBend * std::sin(std::numbers::pi_v<float> * p);
        armL = armR = -2.f * bend;
    } else if (state == "Die") {
        // The fall is complete at p = 0.5, and the body then lies still.
        fall = kFallOver * std::min(1.f, 2.f * p);
    }
    swing(model, "LegL", legs);
    swing(model, "LegR", -legs);
    swing(model, "ArmL", armL);
    swing(model, "ArmR", armR);
    if (GameObject* body = model->find("Body")) body->setLocalRotation(glm::angleAxis(bend, Vec3(1.f, 0.f, 0.f)));
    // The negative angle tips the model backwards about its feet. This overwrites the model's own
    // rotation on each update, so a facing set here would be lost; it belongs on the parent.
    model->setLocalRotation(glm::angleAxis(-fall, Vec3(1.f, 0.f, 0.f)));
}

}  // namespace content
