/*
 * Builds shapes with non-negative sizes, whatever the sign of the input, and tests points against
 * them in the shape's own frame.
 */
#include "engine/physics/Shape.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

Shape Shape::box(glm::vec3 size) {
    Shape s;
    s.type = ShapeType::Box;
    s.halfExtents = glm::abs(size) * 0.5f;
    return s;
}

Shape Shape::sphere(float radius) {
    Shape s;
    s.type = ShapeType::Sphere;
    s.radius = std::abs(radius);
    return s;
}

Shape Shape::capsule(float radius, float height) {
    Shape s;
    s.type = ShapeType::Capsule;
    s.radius = std::abs(radius);
    // Radius 1 with height 1 becomes height 2, a sphere; this also keeps halfSegment below from
    // going negative, which std::clamp needs.
    s.height = std::max(std::abs(height), 2.0f * s.radius);
    return s;
}

bool Shape::containsLocalPoint(glm::vec3 p, float tolerance) const {
    switch (type) {
        case ShapeType::Box: {
            // Per axis, how far the point lies beyond the face; negative means inside.
            const glm::vec3 d = glm::abs(p) - halfExtents;
            return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
        }
        case ShapeType::Sphere:
            return glm::length(p) <= radius + tolerance;
        case ShapeType::Capsule: {
            // Distance from the capsule's inner segment, which runs along y between the cap
            // centres.
            const float halfSegment = 0.5f * height - radius;
            // With height 2 and radius 0.5, the point (0, 0.9, 0) clamps to y 0.5 and is 0.4 away,
            // so inside.
            const glm::vec3 onSegment{0.0f, std::clamp(p.y, -halfSegment, halfSegment), 0.0f};
            return glm::length(p - onSegment) <= radius + tolerance;
        }
    }
    return false;
}

}  // namespace engine
