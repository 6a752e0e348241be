#pragma once
// Queries for game code, against the colliders in the world now.
//
// A ray cast reports the first solid collider along the ray, up to its length: trigger volumes
// are never hit, nor is the collider the ray starts inside (a ray from a cell's centre finds
// its neighbour; a ray from inside a character's own capsule sees past it), nor colliders on
// layers the mask leaves out. Controllers' moves are seen at once; other objects' moves from the
// next physics step on.

#include "engine/core/Math.h"
#include "engine/physics/Body.h"

namespace engine {

class Collider;
class GameObject;

struct RaycastHit {
    // The collider hit; valid during this frame only (keep a Ref to hold on to it).
    Collider* collider = nullptr;
    Vec3 point{0.0f};   // where the ray meets the collider
    Vec3 normal{0.0f};  // the surface normal there, facing the ray's origin
    float distance = 0.0f;

    GameObject* gameObject() const;
};

class Physics {
public:
    // `direction` need not be of unit length. False, with `hit` untouched, when nothing is hit
    // or there is no collision world.
    static bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                        RaycastHit& hit, LayerMask mask = kAllLayers);
    static bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                        LayerMask mask = kAllLayers);

    // Whether raycast() with these arguments could report a collider of `target` (on the object
    // itself, not its children) as its hit. False is certain: the ray passes clear of the bounds
    // of every solid collider the object has in the world. True says nothing about what the ray
    // meets first. A caller asking "is the first hit this object?" skips the cast on false.
    static bool rayMayHit(const Vec3& origin, const Vec3& direction, float maxDistance,
                          const GameObject& target, LayerMask mask = kAllLayers);
};

}  // namespace engine
