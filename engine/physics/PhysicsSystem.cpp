#include "engine/physics/PhysicsSystem.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsCollider.h"

namespace engine {

namespace {
PhysicsSystem* gCurrent = nullptr;
}

PhysicsSystem::PhysicsSystem() { gCurrent = this; }

PhysicsSystem::~PhysicsSystem() {
    // Colliders that outlive the system leave its world now and stay out.
    while (!live_.empty()) live_.back().collider->leaveWorld();
    if (gCurrent == this) gCurrent = nullptr;
}

PhysicsSystem* PhysicsSystem::current() { return gCurrent; }

void PhysicsSystem::physicsStep(float /*dt*/, std::vector<TriggerEvent>& events) {
    // Only a transform stamp and a layer are compared for a collider at rest; the level's
    // cells cost that and nothing more.
    for (const Live& c : live_) {
        if (c.object->transformStamp() != c.stamp || c.object->layer() != c.layer) {
            c.collider->sync();
        }
    }
    for (const TriggerPairEvent& e : world_.step()) {
        auto* trigger = static_cast<PhysicsCollider*>(world_.userData(e.trigger));
        auto* other = static_cast<PhysicsCollider*>(world_.userData(e.other));
        events.push_back(
            {Ref<Collider>(trigger), Ref<Collider>(other), e.phase == TriggerPhase::Enter});
    }
}

void PhysicsSystem::attach(PhysicsCollider* collider, uint64_t stamp, int layer) {
    collider->slot_ = live_.size();
    live_.push_back({collider->gameObject(), stamp, layer, collider});
}

void PhysicsSystem::detach(PhysicsCollider* collider) {
    const size_t slot = collider->slot_;
    live_[slot] = live_.back();
    live_[slot].collider->slot_ = slot;
    live_.pop_back();
}

}  // namespace engine
