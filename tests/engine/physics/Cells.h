#pragma once

// Situations built the way levels are: unit cubes, cell (c, r) at world (c, -r, 0).

#include <glm/vec3.hpp>

#include "engine/physics/CharacterMover.h"
#include "engine/physics/CollisionWorld.h"

namespace physics_test {

inline glm::vec3 cellCentre(int c, int r) { return {float(c), float(-r), 0.0f}; }

inline engine::BodyId addCell(engine::CollisionWorld& world, int c, int r,
                              std::uint32_t layer = 0) {
    engine::BodyDef def;
    def.shape = engine::Shape::box({1.0f, 1.0f, 1.0f});
    def.position = cellCentre(c, r);
    def.layer = layer;
    return world.createBody(def);
}

// A row of cells from column c0 to c1 (both included).
inline void addRow(engine::CollisionWorld& world, int c0, int c1, int r) {
    for (int c = c0; c <= c1; ++c) addCell(world, c, r);
}

inline engine::BodyId addTrigger(engine::CollisionWorld& world, const engine::Shape& shape,
                                 glm::vec3 position, bool enabled = true) {
    engine::BodyDef def;
    def.shape = shape;
    def.position = position;
    def.isTrigger = true;
    def.enabled = enabled;
    return world.createBody(def);
}

// A character as the levels hold one: its capsule centre stands at its cell's centre when it
// rests on the cell below (0.98 high plus the skin of 0.01 above and below).
inline constexpr float kCharRadius = 0.3f;
inline constexpr float kCharHeight = 0.98f;

inline engine::CharacterDef characterAt(glm::vec3 position, std::uint32_t layer = 0) {
    engine::CharacterDef def;
    def.position = position;
    def.radius = kCharRadius;
    def.height = kCharHeight;
    def.layer = layer;
    return def;
}

inline constexpr float kDt = 1.0f / 60.0f;

}  // namespace physics_test
