#pragma once
// A sphere collider: solid, or a trigger volume (a bomb's blast).

#include "engine/physics/PhysicsCollider.h"

namespace engine {

class SphereCollider final : public PhysicsCollider {
public:
    // Before the object's scale; the largest of the three scale factors applies.
    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    Shape shapeFor(const Vec3& scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
