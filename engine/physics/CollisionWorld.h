#pragma once

// The collision world: every collider of a scene as a body, the trigger pairs between them, and
// the ray casts game code asks for. There is no dynamics: bodies go where they are put, and
// character controllers (CharacterMover) move themselves with collide-and-slide.
//
// Cost model. A level is thousands of cells that never move. Creating, moving, switching or
// reshaping a body marks it; a step looks only at marked bodies, so a world of 99 x 99 resting
// cells costs nothing per step beyond the few bodies that moved. Moves take effect at once for
// ray casts and controllers; trigger pairs follow at the next step.
//
// Functions given a handle whose body is gone do nothing and return defaults, so game code may
// keep handles to colliders that a deferred destroy has already removed.

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Body.h"
#include "engine/physics/RayHit.h"
#include "engine/physics/Shape.h"
#include "engine/physics/TriggerPairEvent.h"

namespace engine {

namespace detail {
class WorldImpl;
}

class CollisionWorld {
public:
    CollisionWorld();
    ~CollisionWorld();
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;

    // Bodies ------------------------------------------------------------------------------------

    BodyId createBody(const BodyDef& def);
    // Takes the body out at once; its trigger pairs end without exit events.
    void destroyBody(BodyId id);
    bool isValid(BodyId id) const;
    std::size_t bodyCount() const;

    void setTransform(BodyId id, glm::vec3 position, glm::quat rotation);
    glm::vec3 position(BodyId id) const;
    glm::quat rotation(BodyId id) const;

    // A switched-off body is out of the world: no pairs, not hit by rays, not in a controller's
    // way. Switching off ends its pairs without exit events; switching on while overlapping
    // something gives fresh enter events at the next step.
    void setEnabled(BodyId id, bool enabled);
    bool isEnabled(BodyId id) const;

    // Changing whether a body is a trigger ends its pairs silently, like switching it off and
    // on; the next step reports what it overlaps then. Changing its shape is like a move: the
    // next step reports the pairs that ended or began.
    void setTrigger(BodyId id, bool isTrigger);
    bool isTrigger(BodyId id) const;
    void setShape(BodyId id, const Shape& shape);
    Shape shape(BodyId id) const;

    void setLayer(BodyId id, std::uint32_t layer);
    std::uint32_t layer(BodyId id) const;
    void setUserData(BodyId id, void* userData);
    void* userData(BodyId id) const;

    // The step ----------------------------------------------------------------------------------

    // Brings the trigger pairs up to date with every body created, moved, switched or reshaped
    // since the last step, and returns the pairs that began and ended (see TriggerPairEvent.h). The
    // order is fixed: marked bodies by index, for each its exits then its enters, partners by
    // index. The list stays valid until the next step.
    const std::vector<TriggerPairEvent>& step();

    // Whether two bodies form a trigger pair, as of the last step.
    bool isPaired(BodyId a, BodyId b) const;

    // Whether the step may settle a pair without the narrow phase where the answer is certain
    // (on by default): a capsule whose inner segment lies inside a box overlaps it by at least
    // its radius. The pairs and events are the same either way; tests switch it off to compare.
    void setOverlapShortcuts(bool on);

    // Queries -----------------------------------------------------------------------------------

    // The first solid body along the ray from `origin` in `direction` (need not be unit length)
    // up to `maxDistance`. See RayHit.h for the rules. Returns false and leaves `hit` alone when
    // nothing is hit.
    bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RayHit& hit,
                 LayerMask mask = kAllLayers) const;

    // The box the world keeps around a body for its queries: it holds the shape with room to
    // spare (a few hundredths). False, with the box untouched, for an invalid or switched-off
    // body.
    bool bounds(BodyId id, glm::vec3& lo, glm::vec3& hi) const;

    // Whether raycast() with these arguments could hit this body. False when the ray, up to its
    // length, passes clear of the body's bounds, or the body is one the ray never hits (a
    // trigger volume, switched off, on a layer the mask leaves out), or the ray is no ray (no
    // length, no direction). A false answer is certain; a true one says nothing about what the
    // ray meets first. It lets a caller that only cares whether one body is the first hit skip
    // the cast when that body is out of reach: a box test instead of a walk through the world.
    bool rayMayHit(BodyId id, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                   LayerMask mask = kAllLayers) const;

private:
    friend class CharacterMover;
    std::unique_ptr<detail::WorldImpl> impl_;
};

}  // namespace engine
