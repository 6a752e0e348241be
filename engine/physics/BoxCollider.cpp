/*
 * Keeps the box size unscaled and applies the object's scale only in shapeFor().
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::setSize(const Vec3& size) {
    size_ = size;
    shapeChanged();
}

Shape BoxCollider::shapeFor(const Vec3& scale) const { return Shape::box(size_ * scale); }

}  // namespace engine
