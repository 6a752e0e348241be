/*
 * Ties a collider's body in the collision world to its game object. Enabling creates the body
 * through enterWorld(); disabling or destruction removes it through leaveWorld(), and system_ is
 * set only in between, which the setters check through world(). A transform change merely queues
 * the collider; sync() later compares layer, stamp and scale with the values last placed and
 * pushes what differs.
 */
#include "engine/physics/PhysicsCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

// The derived part is already gone here, so leaveWorld() reaches this class's dropBody(), not an
// override.
PhysicsCollider::~PhysicsCollider() { leaveWorld(); }

void PhysicsCollider::setTrigger(bool on) {
    isTrigger_ = on;
    if (CollisionWorld* w = world()) w->setTrigger(body_, isTrigger());
}

void PhysicsCollider::setCenter(const Vec3& c) {
    center_ = c;
    if (CollisionWorld* w = world()) placeBody(*w, worldCenter(), gameObject()->rotation());
}

void PhysicsCollider::shapeChanged() {
    // Uses the scale last placed, not the object's current one; a pending rescale is left for
    // sync() to find.
    if (CollisionWorld* w = world()) reshapeBody(*w, shapeFor(scale_));
}

Shape PhysicsCollider::scaledCapsule(float radius, float height, const Vec3& scale) {
    const Vec3 s = glm::abs(scale);
    // Radius 0.5 and height 2 at scale (3, 1, 1) ask for radius 1.5 and height 2, which
    // Shape::capsule() raises to 3.
    return Shape::capsule(radius * std::max(s.x, s.z), height * s.y);
}

BodyId PhysicsCollider::makeBody(CollisionWorld& world, const BodyDef& def) {
    return world.createBody(def);
}

void PhysicsCollider::reshapeBody(CollisionWorld& world, const Shape& shape) {
    world.setShape(body_, shape);
}

void PhysicsCollider::placeBody(CollisionWorld& world, const Vec3& position, const Quat& rotation) {
    world.setTransform(body_, position, rotation);
}

void PhysicsCollider::dropBody(CollisionWorld& world) { world.destroyBody(body_); }

CollisionWorld* PhysicsCollider::world() const { return system_ ? &system_->world() : nullptr; }

Vec3 PhysicsCollider::worldCenter() const { return gameObject()->transformPoint(center_); }

void PhysicsCollider::markSynced() {
    if (system_) placedStamp_ = gameObject()->transformStamp();
}

void PhysicsCollider::onEnable() {
    if (PhysicsSystem* s = PhysicsSystem::current()) enterWorld(*s);
}

void PhysicsCollider::onDisable() { leaveWorld(); }

void PhysicsCollider::onDestroyed() { leaveWorld(); }

void PhysicsCollider::onTransformChanged() {
    // queued_ keeps the collider in the moved list at most once, and detach() erases just one
    // entry.
    if (system_ && !queued_) system_->moved(this);
}

void PhysicsCollider::enterWorld(PhysicsSystem& system) {
    if (system_) return;
    const GameObject* o = gameObject();
    scale_ = o->lossyScale();
    BodyDef def;
    def.shape = shapeFor(scale_);
    def.position = worldCenter();
    def.rotation = o->rotation();
    def.isTrigger = isTrigger();
    def.layer = static_cast<uint32_t>(o->layer());
    def.owner = reinterpret_cast<std::uintptr_t>(o);
    def.userData = this;
    system_ = &system;
    body_ = makeBody(system.world(), def);
    placedStamp_ = o->transformStamp();
    placedLayer_ = o->layer();
    system.attach(this);
}

void PhysicsCollider::leaveWorld() {
    if (!system_) return;
    // The body goes first, while body_ and system_ are still valid; detach() then also takes the
    // collider off the moved list, so no later step visits it.
    dropBody(system_->world());
    body_ = BodyId{};
    system_->detach(this);
    system_ = nullptr;
}

void PhysicsCollider::sync() {
    if (!system_) return;
    const GameObject* o = gameObject();
    CollisionWorld& w = system_->world();
    // Tested before the stamp's early return, so a layer change under an unchanged stamp still
    // reaches the body.
    if (o->layer() != placedLayer_) {
        placedLayer_ = o->layer();
        w.setLayer(body_, static_cast<uint32_t>(placedLayer_));
    }
    const uint64_t stamp = o->transformStamp();
    if (stamp == placedStamp_) return;
    placedStamp_ = stamp;
    const Vec3 scale = o->lossyScale();
    if (scale != scale_) {
        scale_ = scale;
        reshapeBody(w, shapeFor(scale_));
    }
    placeBody(w, worldCenter(), o->rotation());
}

}  // namespace engine
