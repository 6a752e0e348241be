#pragma once

// Inside the collision world. Only engine/physics sources include this header: it is the one
// place where Bullet's types meet ours.
//
// Bullet serves as a collision library only: its dynamic bounding-volume tree finds candidates,
// its narrow phase (GJK/EPA, conservative advancement) answers overlap, ray and sweep questions.
// We never run Bullet's own per-step pass (performDiscreteCollisionDetection), which would
// revisit every body each step; our step visits only the bodies marked since the last one.

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Body.h"
#include "engine/physics/RayHit.h"
#include "engine/physics/Shape.h"
#include "engine/physics/TriggerPairEvent.h"

namespace engine::detail {

// Boxes in Bullet's narrow phase are a core box grown by this margin, i.e. slightly rounded at
// edges and corners. Bullet's default of 0.04 leaves a dip at the seam between two floor cells
// whose tilted sides a resting capsule feels (it creeps sideways); at 0.001 the tilt is a few
// thousandths of a radian and the dip far below the controller's skin.
inline constexpr float kBoxMargin = 0.001f;

// Two bodies overlap when they interpenetrate by more than this. Cells side by side touch
// exactly; touching is not overlapping, whatever the rounding of the narrow phase.
inline constexpr float kOverlapSlop = 1e-4f;

inline btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(glm::vec3 p, glm::quat q) { return btTransform(toBt(q), toBt(p)); }

std::unique_ptr<btConvexShape> makeBulletShape(const Shape& shape);

struct BodySlot {
    std::uint32_t generation = 1;  // the generation of the current or next body in this slot
    bool alive = false;
    bool enabled = false;
    bool isTrigger = false;
    bool inWorld = false;  // added to Bullet's world (alive and enabled)
    bool marked = false;   // waiting for the next step to refresh its pairs
    std::uint32_t layer = 0;
    std::uintptr_t owner = 0;
    void* userData = nullptr;
    Shape shape;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::unique_ptr<btConvexShape> btShape;
    std::unique_ptr<btCollisionObject> object;
    std::vector<std::uint32_t> partners;  // slots this body forms a trigger pair with

    bool containsWorldPoint(glm::vec3 p) const;
};

struct SweepHit {
    std::uint32_t index = 0;
    float fraction = 1.0f;
    glm::vec3 normal{0.0f};  // surface normal of the hit body, facing the swept shape
};

struct Penetration {
    glm::vec3 normal{0.0f};  // direction that moves the body out
    float depth = 0.0f;
};

// What a query may touch, besides layer and enabled state.
struct QueryFilter {
    LayerMask mask = kAllLayers;
    std::uint32_t self = UINT32_MAX;  // a slot to leave out
    std::uintptr_t owner = 0;         // bodies of this owner (non-zero) are left out
};

class WorldImpl {
public:
    WorldImpl();
    ~WorldImpl();

    BodySlot* find(BodyId id);
    const BodySlot* find(BodyId id) const;
    BodyId idOf(std::uint32_t index) const { return {index, slots_[index].generation}; }

    BodyId create(const BodyDef& def);
    void destroy(std::uint32_t index);
    void setTransform(std::uint32_t index, glm::vec3 position, glm::quat rotation);
    void setEnabled(std::uint32_t index, bool enabled);
    void setTrigger(std::uint32_t index, bool isTrigger);
    void setShape(std::uint32_t index, const Shape& shape);

    const std::vector<TriggerPairEvent>& step();
    bool isPaired(std::uint32_t a, std::uint32_t b) const;

    // The solid body in the way of `shape` moving from `from` to `to` (no turning), the first one.
    bool sweep(const btConvexShape& shape, glm::vec3 from, glm::vec3 to, const QueryFilter& filter,
               SweepHit& hit) const;
    // How the body in slot `index` sinks into solid bodies that pass the filter.
    void penetrations(std::uint32_t index, const QueryFilter& filter,
                      std::vector<Penetration>& out);

    bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RayHit& hit,
                 LayerMask mask) const;
    // The broadphase box of a body in the world (see CollisionWorld::bounds).
    bool bounds(std::uint32_t index, glm::vec3& lo, glm::vec3& hi) const;
    bool rayMayHit(std::uint32_t index, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                   LayerMask mask) const;

    // The edit log. Every change to what queries see (a body entering or leaving the world,
    // moving, turning solid or trigger, changing layer; the broadphase tree rebuilt) is noted
    // with the box it touched, old and new, under a rising stamp. A character that repeats a
    // move it made at rest (a move that edits nothing) asks whether anything changed near it
    // since, itself included: if not, the world's answers to its queries are what they were.
    std::uint64_t editStamp() const { return editStamp_; }
    // Whether a body was edited after `stamp` with a box that meets [lo, hi]; also true when
    // the log no longer reaches back that far.
    bool editedSince(std::uint64_t stamp, glm::vec3 lo, glm::vec3 hi) const;
    // Notes a change of the body in slot `index` over its current box (nothing when it is out
    // of the world, where no query sees it).
    void noteEdit(std::uint32_t index);

    void setOverlapShortcuts(bool on) { overlapShortcuts_ = on; }
    bool overlapShortcuts() const { return overlapShortcuts_; }

    std::size_t bodyCount() const { return slots_.size() - free_.size(); }
    // Rebuilds the broadphase's trees balanced (after many bodies were added in a row).
    void rebalance();
    const BodySlot& slot(std::uint32_t index) const { return slots_[index]; }
    BodySlot& slot(std::uint32_t index) { return slots_[index]; }
    std::uint32_t indexOf(const btCollisionObject* object) const {
        return static_cast<std::uint32_t>(object->getUserIndex());
    }
    // Whether a solid body in slot `index` may be hit by a query with this filter.
    bool passes(std::uint32_t index, const QueryFilter& filter) const;
    // Whether two bodies may form a trigger pair (before asking whether they overlap).
    bool canPair(std::uint32_t a, std::uint32_t b) const;

private:
    void mark(std::uint32_t index);
    void enterWorld(BodySlot& s);
    void leaveWorld(BodySlot& s);
    void endPairsSilently(std::uint32_t index);
    void overlapsOf(std::uint32_t index, std::vector<std::uint32_t>& out);
    void refreshPairs(std::uint32_t index);
    void report(TriggerPhase phase, std::uint32_t a, std::uint32_t b);

    // Bullet's parts, in construction order. The broadphase keeps no pairs of its own (a null
    // pair cache, no pair search on insert or move): our step keeps the pairs that matter, and
    // Bullet's would be every two neighbouring cells, paid for on each insert and removal.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btNullPairCache noPairs_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;

    std::vector<BodySlot> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> marked_;
    std::vector<TriggerPairEvent> events_;
    std::vector<std::uint32_t> scratch_;
    std::uint32_t insertsSinceOptimize_ = 0;
    bool overlapShortcuts_ = true;

    struct Edit {
        std::uint64_t stamp;
        std::uint32_t index;  // the body edited; UINT32_MAX: the whole world
        glm::vec3 lo, hi;
    };
    void noteEdit(std::uint32_t index, glm::vec3 lo, glm::vec3 hi);
    std::vector<Edit> edits_;
    std::uint64_t editStamp_ = 0;
    std::uint64_t editFloor_ = 0;  // edits up to this stamp are forgotten
};

}  // namespace engine::detail
