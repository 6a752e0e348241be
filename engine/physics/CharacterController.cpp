/*
 * Ties a game object to a CharacterMover, which exists only between makeBody() and dropBody(). The
 * settings are also kept here, so they outlast the mover and go into the next one. move() brings
 * the mover to the object's place, moves it, then carries the object along by the distance
 * travelled.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/GameObject.h"

namespace engine {

CharacterController::CharacterController() = default;
CharacterController::~CharacterController() = default;

void CharacterController::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CharacterController::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

void CharacterController::setSkinWidth(float skinWidth) {
    skinWidth_ = skinWidth;
    // With no mover the stored value is enough, since makeBody() reads it.
    if (mover_) mover_->setSkinWidth(skinWidth);
}

void CharacterController::setCollideWith(LayerMask mask) {
    collideWith_ = mask;
    if (mover_) mover_->setCollideWith(mask);
}

MoveResult CharacterController::move(const Vec3& displacement) {
    if (!mover_) return {};
    // Someone may have put the object elsewhere since the last move or step.
    sync();
    const MoveResult result = mover_->move(displacement);
    GameObject* o = gameObject();
    o->setPosition(o->position() + result.travelled);
    // Comes after setPosition(), so that the place marked is the new one, where the mover already
    // is.
    markSynced();
    return result;
}

Shape CharacterController::shapeFor(const Vec3& scale) const {
    return scaledCapsule(radius_, height_, scale);
}

BodyId CharacterController::makeBody(CollisionWorld& world, const BodyDef& def) {
    CharacterDef c;
    c.position = def.position;
    // radius_ and height_ are before scale, so the size comes from the shape in def.
    c.radius = def.shape.radius;
    c.height = def.shape.height;
    c.skinWidth = skinWidth_;
    c.layer = def.layer;
    c.collideWith = collideWith_;
    c.owner = def.owner;
    c.userData = def.userData;
    mover_ = std::make_unique<CharacterMover>(world, c);
    return mover_->body();
}

void CharacterController::reshapeBody(CollisionWorld&, const Shape& shape) {
    mover_->setSize(shape.radius, shape.height);
}

// The rotation is dropped: the mover gives its body the identity rotation, which keeps the capsule
// upright.
void CharacterController::placeBody(CollisionWorld&, const Vec3& position, const Quat&) {
    mover_->setPosition(position);
}

// The mover's destructor destroys its body through the world, so the world must still exist here.
void CharacterController::dropBody(CollisionWorld&) { mover_.reset(); }

}  // namespace engine
