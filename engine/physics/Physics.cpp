/*
 * Puts game code's ray queries to the world of the current PhysicsSystem and turns what the world
 * finds back into colliders. Without a current system, the queries answer false.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"

#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      LayerMask mask) {
    PhysicsSystem* system = PhysicsSystem::current();
    if (!system) return false;
    // The world fills a local first, so the caller's hit stays untouched on a miss.
    RayHit found;
    if (!system->world().raycast(origin, direction, maxDistance, found, mask)) return false;
    // userData is a void pointer and carries no type, so this cast relies on the body having been
    // given its PhysicsCollider there.
    hit.collider = static_cast<PhysicsCollider*>(found.userData);
    hit.point = found.point;
    hit.normal = found.normal;
    hit.distance = found.distance;
    return true;
}

bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                      LayerMask mask) {
    RaycastHit ignored;
    return raycast(origin, direction, maxDistance, ignored, mask);
}

bool Physics::rayMayHit(const Vec3& origin, const Vec3& direction, float maxDistance,
                        const GameObject& target, LayerMask mask) {
    PhysicsSystem* system = PhysicsSystem::current();
    if (!system) return false;
    for (const auto& component : target.components()) {
        const auto* collider = dynamic_cast<const PhysicsCollider*>(component.get());
        // Colliders outside the world are passed over, and the first one the ray may reach settles
        // the answer.
        if (collider && collider->inWorld() &&
            system->world().rayMayHit(collider->body(), origin, direction, maxDistance, mask)) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
