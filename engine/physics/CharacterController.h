#pragma once
// The capsule character controller: how characters walk, fall and climb.
//
// move(displacement) moves the object by up to `displacement` (world units) with
// collide-and-slide against solid colliders, and isGrounded() tells whether it touched the
// ground during that move. The rules (skin width, what counts as ground, the three passes of a
// move) are those of CharacterMover.h. The capsule stays upright whatever the object's rotation.
//
// The controller is itself a solid collider: rays hit it, trigger volumes report it, other
// controllers bump into it. Switched off, or on an object that is switched off, it is out of
// the world and move() does nothing. The object may be put somewhere else at any time (a
// respawn); the next move starts from there.

#include <memory>

#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsCollider.h"

namespace engine {

class CharacterController final : public PhysicsCollider {
public:
    CharacterController();
    ~CharacterController() override;

    bool isTrigger() const override { return false; }

    // Before the object's scale, as for a CapsuleCollider.
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    float skinWidth() const { return skinWidth_; }
    void setSkinWidth(float skinWidth);
    // The layers of the solid colliders that stop the controller.
    LayerMask collideWith() const { return collideWith_; }
    void setCollideWith(LayerMask mask);

    MoveResult move(const Vec3& displacement);
    bool isGrounded() const { return mover_ && mover_->isGrounded(); }

protected:
    Shape shapeFor(const Vec3& scale) const override;
    BodyId makeBody(CollisionWorld& world, const BodyDef& def) override;
    void reshapeBody(CollisionWorld& world, const Shape& shape) override;
    void placeBody(CollisionWorld& world, const Vec3& position, const Quat& rotation) override;
    void dropBody(CollisionWorld& world) override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float skinWidth_ = kDefaultSkinWidth;
    LayerMask collideWith_ = kAllLayers;
    std::unique_ptr<CharacterMover> mover_;
};

}  // namespace engine
