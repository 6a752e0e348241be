#pragma once

// The three solid shapes a collider can have. A shape is described in its own frame, centred on
// the origin; a body places it in the world with a position and a rotation. Sizes are in world
// units and already include any scale, so the collision world never deals with scaling.

#include <glm/vec3.hpp>

namespace engine {

enum class ShapeType { Box, Sphere, Capsule };

struct Shape {
    ShapeType type = ShapeType::Box;
    // Box: half the edge length along each local axis.
    glm::vec3 halfExtents{0.5f};
    // Sphere and capsule: the radius.
    float radius = 0.5f;
    // Capsule: the full height from the bottom of the lower cap to the top of the upper cap, along
    // the local y axis. Never less than twice the radius (a shorter capsule is a sphere).
    float height = 2.0f;

    // A box of the given edge lengths; box({1, 1, 1}) is one level cell.
    static Shape box(glm::vec3 size);
    static Shape sphere(float radius);
    static Shape capsule(float radius, float height);

    // Whether a point given in the shape's own frame lies inside the shape or on its surface
    // (within `tolerance`). Ray casts use it to leave out the collider a ray starts in.
    bool containsLocalPoint(glm::vec3 p, float tolerance = 1e-4f) const;
};

}  // namespace engine
