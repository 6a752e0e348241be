// Ray casts, shape sweeps and penetration tests against the solid bodies of the world.

#include <algorithm>
#include <cmath>
#include <utility>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <glm/geometric.hpp>

#include "engine/physics/detail/WorldImpl.h"

namespace engine::detail {

namespace {

// Keeps the nearest hit of a ray. needsCollision() replaces Bullet's own group and mask test, so
// the filter and the start-inside rule alone decide which bodies reach the narrow phase.
struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(const WorldImpl& world, glm::vec3 origin, LayerMask mask)
        : world(world), origin(origin) {
        filter.mask = mask;
        // GJK-based casting is the more precise of Bullet's two for curved shapes.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const std::uint32_t index = world.indexOf(object);
        // A ray does not see the collider it starts in.
        return world.passes(index, filter) && !world.slot(index).containsWorldPoint(origin);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        // Lowering the closest fraction makes Bullet skip anything farther along the ray, so the
        // last result accepted is the nearest.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        // A normal given in the body's frame is only rotated into the world; a direction takes no
        // translation.
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    const WorldImpl& world;
    glm::vec3 origin;
    QueryFilter filter;
    btVector3 normal{0, 0, 0};
};

// Keeps the first body met by a moving convex shape. Unlike the ray collector it does not leave
// out bodies at the starting place; only the filter does that.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const WorldImpl& world, const QueryFilter& filter)
        : world(world), filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return world.passes(world.indexOf(object), filter);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normalInWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        index = world.indexOf(r.m_hitCollisionObject);
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit = true;
        return r.m_hitFraction;
    }

    const WorldImpl& world;
    QueryFilter filter;
    bool hit = false;
    std::uint32_t index = 0;
    btVector3 normal{0, 0, 0};
};

// Appends one entry per contact point that is deep enough, so one body can contribute several
// entries.
struct PenetrationCollector : btCollisionWorld::ContactResultCallback {
    PenetrationCollector(const WorldImpl& world, const QueryFilter& filter, std::uint32_t self,
                         std::vector<Penetration>& out)
        : world(world), filter(filter), self(self), out(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return world.passes(world.indexOf(object), filter);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float distance = cp.getDistance();
        // Bullet's distance is negative when shapes overlap; touching, or overlapping by no more
        // than the slop, is not a penetration.
        if (distance >= -kOverlapSlop) return 0;
        // Bullet's normal points from the second body towards the first.
        glm::vec3 n = toGlm(cp.m_normalWorldOnB);
        // After this the normal points from the other body towards self, whichever side Bullet put
        // self on, and the stored depth is positive.
        if (world.indexOf(a->getCollisionObject()) != self) n = -n;
        out.push_back({n, -distance});
        return 0;
    }

    const WorldImpl& world;
    QueryFilter filter;
    std::uint32_t self;
    std::vector<Penetration>& out;
};

}  // namespace

// Returns the nearest solid body the mask lets through, and leaves hit untouched when it returns
// false. The direction may have any non-zero length, since distances are measured in world units:
// direction (0, 0, 2) with maxDistance 10 ends 10 units away, and a hit fraction of 0.25 gives
// distance 2.5.
bool WorldImpl::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RayHit& hit,
                        LayerMask mask) const {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is rejected along with zero and negative values.
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return false;
    const glm::vec3 dir = direction / length;
    const glm::vec3 end = origin + dir * maxDistance;
    RayCollector collector(*this, origin, mask);
    world_.rayTest(toBt(origin), toBt(end), collector);
    if (!collector.hasHit()) return false;
    const std::uint32_t index = indexOf(collector.m_collisionObject);
    hit.body = idOf(index);
    hit.distance = collector.m_closestHitFraction * maxDistance;
    hit.point = origin + dir * hit.distance;
    glm::vec3 n = toGlm(collector.normal);
    const float nl = glm::length(n);
    // A zero normal cannot be normalised; the reversed ray direction stands in for it.
    n = nl > 0.0f ? n / nl : -dir;
    hit.normal = glm::dot(n, dir) > 0.0f ? -n : n;
    hit.userData = slots_[index].userData;
    return true;
}

// Reads the box the broadphase holds for the body. Without a proxy there is no box: the result is
// false and lo and hi stay as they were.
bool WorldImpl::bounds(std::uint32_t index, glm::vec3& lo, glm::vec3& hi) const {
    const btBroadphaseProxy* proxy = slots_[index].object->getBroadphaseHandle();
    if (!proxy) return false;
    lo = toGlm(proxy->m_aabbMin);
    hi = toGlm(proxy->m_aabbMax);
    return true;
}

// A cheap rejection test: false rules a hit out, while true only means that the ray crosses the
// grown box. The start-inside rule is not applied, so a body around the origin can still give
// true.
bool WorldImpl::rayMayHit(std::uint32_t index, glm::vec3 origin, glm::vec3 direction,
                          float maxDistance, LayerMask mask) const {
    // The same early answers as raycast(), then the test the broadphase makes before it hands a
    // body to the narrow phase: does the ray cross the body's box? The box is grown by far more
    // than the narrow phase's tolerance and the rounding of either test, so a ray that misses
    // the grown box is never reported hitting the body.
    constexpr float kSlack = 0.01f;
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return false;
    QueryFilter filter;
    filter.mask = mask;
    if (!passes(index, filter)) return false;
    glm::vec3 lo, hi;
    if (!bounds(index, lo, hi)) return false;
    lo -= glm::vec3(kSlack);
    hi += glm::vec3(kSlack);
    const glm::vec3 dir = direction / length;
    // The part of the ray still inside every slab looked at so far, as distances from the origin.
    // Starting at 0 and maxDistance leaves out boxes behind the ray or beyond its reach.
    float enter = 0.0f;
    float leave = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        // The ray runs parallel to this pair of faces, so dividing would be meaningless; it is
        // between them for its whole length or not at all.
        if (std::abs(dir[axis]) < 1e-12f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - origin[axis]) / dir[axis];
        float t1 = (hi[axis] - origin[axis]) / dir[axis];
        // A ray heading towards negative coordinates meets the high face first.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // For a slab from 4 to 6 along the ray, maxDistance 10 leaves the stretch 4 to 6, while
        // maxDistance 3 gives enter 4 and leave 3, a miss.
        if (enter > leave) return false;
    }
    return true;
}

// Moves the shape in a straight line and reports the first body it meets, writing hit only on
// success. The fraction is a share of the way: 0.25 on a path of 4 units means contact after 1
// unit.
bool WorldImpl::sweep(const btConvexShape& shape, glm::vec3 from, glm::vec3 to,
                      const QueryFilter& filter, SweepHit& hit) const {
    SweepCollector collector(*this, filter);
    // The identity rotation at both ends, so the shape slides without turning.
    const glm::quat upright{1.0f, 0.0f, 0.0f, 0.0f};
    world_.convexSweepTest(&shape, toBt(from, upright), toBt(to, upright), collector);
    if (!collector.hit) return false;
    hit.index = collector.index;
    hit.fraction = collector.m_closestHitFraction;
    glm::vec3 n = toGlm(collector.normal);
    const float nl = glm::length(n);
    const glm::vec3 motion = to - from;
    n = nl > 0.0f ? n / nl : -glm::normalize(motion);
    // The normal must face the moving shape; Bullet's sign depends on the shape pair.
    hit.normal = glm::dot(n, motion) > 0.0f ? -n : n;
    return true;
}

// Replaces the contents of out with the contacts of the body at its present place; out stays empty
// when nothing overlaps deeply enough.
void WorldImpl::penetrations(std::uint32_t index, const QueryFilter& filter,
                             std::vector<Penetration>& out) {
    out.clear();
    PenetrationCollector collector(*this, filter, index, out);
    world_.contactTest(slots_[index].object.get(), collector);
}

}  // namespace engine::detail
