#pragma once
// A box collider: solid, or a trigger volume. Its default size is one level cell.

#include "engine/physics/PhysicsCollider.h"

namespace engine {

class BoxCollider final : public PhysicsCollider {
public:
    // Edge lengths along the object's own axes, before the object's scale.
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& size);

protected:
    Shape shapeFor(const Vec3& scale) const override;

private:
    Vec3 size_{1.0f};
};

}  // namespace engine
