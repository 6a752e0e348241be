/*
 * Stores radius and height as given, before scale, and lets scaledCapsule() make the shape for a
 * scale.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

Shape CapsuleCollider::shapeFor(const Vec3& scale) const {
    return scaledCapsule(radius_, height_, scale);
}

}  // namespace engine
