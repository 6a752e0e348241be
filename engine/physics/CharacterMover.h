#pragma once

// A capsule that walks through a collision world: the motion behind a character controller.
//
// move(displacement) slides the capsule as far as solid bodies let it: it sweeps, stops short of
// what it meets, takes away the part of the motion that points into that surface and goes on
// with the rest along it (collide-and-slide). Trigger volumes never stop it; it stays upright
// whatever it hits. A move is done in three passes: lifted by a hair, carried sideways, lowered
// again by the hair plus the motion's downward part. The sideways pass thus runs clear of the
// floor, and walking along a floor made of unit cubes never catches on the edges where two
// cubes meet.
//
// Skin width. The capsule keeps a thin gap (skinWidth) between itself and what it rests on or
// leans against: the sweeps use a capsule grown by the skin, the body in the world is the real
// one. Resting on a floor, the real capsule does not touch it (it overlaps no cell), and a push
// down by a tiny amount meets the floor at once, which is how a standing character keeps
// feeling the ground.
//
// Grounded means "touched the ground during the last move": some surface met while moving (or
// pushed out of at its start) faced upwards, within 45 degrees of straight up. Ground stops a
// fall without turning it into a slide. A move of zero, or a move while switched off, touches
// nothing and leaves the flag false.
//
// The capsule is a solid body of the world: rays hit it, other characters bump into it, trigger
// volumes report it. Switched off, it is out of the world and move() does nothing.
//
// At rest. A character standing still still moves every frame (the slight push down that keeps
// it feeling the floor), and ends where it started. When it asks for the same move from the same
// place again and nothing but itself has changed in the world near it since (the world's edit
// log, see detail/WorldImpl.h), every query would give the same answer: the move returns the
// result it had, without asking. Tests compare movers with and without this on random scenes.

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/physics/Body.h"

namespace engine {

class CollisionWorld;

inline constexpr float kDefaultSkinWidth = 0.01f;

struct CharacterDef {
    glm::vec3 position{0.0f};  // centre of the capsule
    float radius = 0.5f;
    float height = 2.0f;  // full height, caps included
    float skinWidth = kDefaultSkinWidth;
    std::uint32_t layer = 0;
    LayerMask collideWith = kAllLayers;  // the layers of the solid bodies that stop it
    std::uintptr_t owner = 0;            // bodies of the same owner never stop it
    void* userData = nullptr;
    bool enabled = true;
};

struct MoveResult {
    bool grounded = false;  // met a surface facing upwards
    bool hitSides = false;  // met a wall
    bool hitAbove = false;  // met a ceiling
    glm::vec3 travelled{0.0f};
};

class CharacterMover {
public:
    CharacterMover(CollisionWorld& world, const CharacterDef& def);
    ~CharacterMover();
    CharacterMover(const CharacterMover&) = delete;
    CharacterMover& operator=(const CharacterMover&) = delete;

    MoveResult move(glm::vec3 displacement);
    bool isGrounded() const { return grounded_; }

    // Puts the capsule somewhere without any collision (a respawn).
    void setPosition(glm::vec3 position);
    glm::vec3 position() const;

    void setEnabled(bool enabled);
    bool isEnabled() const;

    void setSize(float radius, float height);
    float radius() const { return radius_; }
    float height() const { return height_; }
    void setSkinWidth(float skinWidth);
    float skinWidth() const { return skinWidth_; }
    void setCollideWith(LayerMask mask) {
        collideWith_ = mask;
        rest_.valid = false;
    }
    // Whether a move repeated at rest may reuse its result (on by default).
    void setReuseAtRest(bool on) {
        reuseAtRest_ = on;
        rest_.valid = false;
    }

    BodyId body() const { return body_; }

private:
    void rebuildSweepShape();
    void pushOut(glm::vec3& position, MoveResult& result);
    void slide(glm::vec3& position, glm::vec3 motion, MoveResult& result);
    void noteSurface(glm::vec3 normal, MoveResult& result) const;

    CollisionWorld& world_;
    BodyId body_;
    float radius_;
    float height_;
    float skinWidth_;
    LayerMask collideWith_;
    std::uintptr_t owner_;
    bool grounded_ = false;
    bool reuseAtRest_ = true;
    // The last move that ended where it began, and the world's edit stamp after it.
    struct Rest {
        bool valid = false;
        glm::vec3 start{0.0f};
        glm::vec3 displacement{0.0f};
        std::uint64_t stamp = 0;
        MoveResult result;
    } rest_;
    struct SweepShape;
    std::unique_ptr<SweepShape> sweepShape_;  // the capsule grown by the skin, for sweeps
};

}  // namespace engine
