#pragma once
// The collision world's place in the frame. The engine calls physicsStep() once per physics
// step, after the behaviours' physics-step updates; it
//   1. puts the body of every live collider whose object moved where the object now is (the
//      objects tell their colliders when they move, so a step visits only those),
//   2. brings the trigger pairs up to date (CollisionWorld::step), and
//   3. hands each pair that began or ended to the engine, which delivers it to the behaviours
//      of both objects.
//
// Colliders find the system that was made last (CurrentSystem; there is one per running engine)
// when they enter the world. Make it before the scene; colliders switched on while there is none stay
// out of the world.

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/physics/CollisionWorld.h"

namespace engine {

class PhysicsCollider;

class PhysicsSystem final : public EngineSystem, public CurrentSystem<PhysicsSystem> {
public:
    PhysicsSystem() = default;
    ~PhysicsSystem() override;

    CollisionWorld& world() { return world_; }
    const CollisionWorld& world() const { return world_; }

    void physicsStep(float dt, std::vector<TriggerEvent>& events) override;

    // Colliders in the world now.
    size_t liveColliders() const { return live_.size(); }

private:
    friend class PhysicsCollider;
    void attach(PhysicsCollider* collider);
    void detach(PhysicsCollider* collider);
    void moved(PhysicsCollider* collider);

    CollisionWorld world_;
    std::vector<PhysicsCollider*> live_;
    std::vector<PhysicsCollider*> moved_;  // live colliders whose object moved since the last step
};

}  // namespace engine
