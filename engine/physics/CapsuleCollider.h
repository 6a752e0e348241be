#pragma once
// A capsule collider along the object's own y axis: solid, or a trigger volume.

#include "engine/physics/PhysicsCollider.h"

namespace engine {

class CapsuleCollider final : public PhysicsCollider {
public:
    // Before the object's scale. The height is the full length, caps included; a height below
    // twice the radius makes a sphere.
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);

protected:
    Shape shapeFor(const Vec3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace engine
