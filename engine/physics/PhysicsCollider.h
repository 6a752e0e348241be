#pragma once
// The colliders of the collision world: what BoxCollider, SphereCollider, CapsuleCollider and
// CharacterController have in common.
//
// A collider is a body in the world while it is live: enabled, on an object that is active in
// the hierarchy. Switching either off, or destroying the object, takes the body out at once;
// its trigger pairs end without exit events (see TriggerPairEvent.h), and switching it back on
// while something overlaps gives a fresh enter at the next physics step.
//
// The body follows the object: at every physics step each live collider whose object (or an
// ancestor) moved, turned, was rescaled or re-parented is put where the object now is, and
// takes the object's layer. The shape is the collider's own size times the object's scale,
// centred on `center` in the object's frame.
//
// Colliders of one object never pair with each other, and a character controller is never
// stopped by the colliders of its own object.

#include <cstdint>

#include "engine/core/Collider.h"
#include "engine/core/Math.h"
#include "engine/physics/Body.h"
#include "engine/physics/Shape.h"

namespace engine {

class CollisionWorld;
class PhysicsSystem;

class PhysicsCollider : public Collider {
public:
    ~PhysicsCollider() override;

    bool isTrigger() const override { return isTrigger_; }
    void setTrigger(bool on);

    // The shape's centre in the object's own frame.
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& c);

    // The body while the collider is in the world; the null handle otherwise.
    BodyId body() const { return body_; }
    bool inWorld() const { return !body_.isNull(); }

protected:
    PhysicsCollider() { watchTransform(); }

    // The shape in world units for an object of this (lossy) scale.
    virtual Shape shapeFor(const Vec3& scale) const = 0;
    // A size changed: the body takes its new shape now.
    void shapeChanged();
    // A capsule of this radius and full height on an object of this scale: the height follows
    // the y scale, the radius the larger of the other two.
    static Shape scaledCapsule(float radius, float height, const Vec3& scale);

    // How the body is made, reshaped, placed and taken out; the character controller makes
    // its own kind of body.
    virtual BodyId makeBody(CollisionWorld& world, const BodyDef& def);
    virtual void reshapeBody(CollisionWorld& world, const Shape& shape);
    virtual void placeBody(CollisionWorld& world, const Vec3& position, const Quat& rotation);
    virtual void dropBody(CollisionWorld& world);

    // The world of the body, or null while the collider is out of it.
    CollisionWorld* world() const;
    // Where the shape's centre is, for the object's current transform.
    Vec3 worldCenter() const;
    // Notes the object's transform as seen, so the next step does not place the body again
    // (after the collider moved the object itself).
    void markSynced();
    // Places the body now if the object moved since it was last placed.
    void sync();

    void onEnable() override;
    void onDisable() override;
    void onDestroyed() override;
    // The object moved (or changed its layer): the next step places the body.
    void onTransformChanged() override;

private:
    friend class PhysicsSystem;
    void enterWorld(PhysicsSystem& system);
    void leaveWorld();

    PhysicsSystem* system_ = nullptr;
    BodyId body_;
    size_t slot_ = 0;  // index in the system's list of live colliders
    bool queued_ = false;  // in the system's list of colliders whose object moved
    // What the body was last placed for: the object's transform stamp, layer and scale.
    uint64_t placedStamp_ = 0;
    int placedLayer_ = 0;
    Vec3 scale_{1.0f};
    bool isTrigger_ = false;
    Vec3 center_{0.0f};
};

}  // namespace engine
