/*
 * Holds a sphere's unscaled radius and derives its world shape, with scale signs ignored; a new
 * radius reaches a live body at once.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace engine {

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

Shape SphereCollider::shapeFor(const Vec3& scale) const {
    const Vec3 s = glm::abs(scale);
    return Shape::sphere(radius_ * std::max({s.x, s.y, s.z}));
}

}  // namespace engine
