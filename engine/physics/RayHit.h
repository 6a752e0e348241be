#pragma once

// The answer of a ray cast: the first solid body along the ray.
//
// Rules that every ray cast follows:
// - Only enabled solid bodies are hit; trigger volumes never stop a ray.
// - The body the ray starts in (or on the surface of) is not counted: a ray from a cell's centre
//   finds the neighbour, not the cell itself, and a ray from inside a character's capsule sees
//   past it.
// - The mask leaves out every body whose layer bit it does not carry.

#include <glm/vec3.hpp>

#include "engine/physics/Body.h"

namespace engine {

struct RayHit {
    BodyId body;
    glm::vec3 point{0.0f};     // where the ray meets the body's surface
    glm::vec3 normal{0.0f};    // the surface normal there, facing the ray's origin
    float distance = 0.0f;     // from the origin to `point`
    void* userData = nullptr;  // the hit body's user data
};

}  // namespace engine
