#pragma once

// A body is one shape placed in a collision world: a solid collider that rays hit and character
// controllers stand on, or a trigger volume that only reports what overlaps it.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Shape.h"

namespace engine {

// Bit i stands for layer i (0 to 31). Queries take a mask and see only bodies whose layer bit is
// set in it, so a caster can leave its own capsule out by putting it on a layer of its own.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
inline constexpr LayerMask layerBit(std::uint32_t layer) { return LayerMask{1} << (layer & 31u); }

// A handle to a body. It reads as invalid once its body is destroyed, also when the slot has
// been reused by a newer body, so a stale handle never reaches someone else's body.
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: the null handle

    bool isNull() const { return generation == 0; }
    friend bool operator==(BodyId, BodyId) = default;
};

struct BodyDef {
    Shape shape;
    glm::vec3 position{0.0f};                    // world position of the shape's centre
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // world rotation of the shape's frame
    bool isTrigger = false;
    bool enabled = true;
    std::uint32_t layer = 0;
    // Bodies that share a non-zero owner (the colliders of one object) neither form trigger pairs
    // with each other nor block each other's character controllers.
    std::uintptr_t owner = 0;
    // Not used by the world; handed back with hits and events so the caller finds its collider.
    void* userData = nullptr;
};

}  // namespace engine
