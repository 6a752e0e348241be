#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/PhysicsCollider.h"

namespace engine {

namespace {
PhysicsSystem* gCurrent = nullptr;
}

PhysicsSystem::PhysicsSystem() { gCurrent = this; }

PhysicsSystem::~PhysicsSystem() {
    // Colliders that outlive the system leave its world now and stay out.
    while (!live_.empty()) live_.back()->leaveWorld();
    if (gCurrent == this) gCurrent = nullptr;
}

PhysicsSystem* PhysicsSystem::current() { return gCurrent; }

void PhysicsSystem::physicsStep(float /*dt*/, std::vector<TriggerEvent>& events) {
    // Only a transform stamp is compared for a collider at rest; the level's cells cost that
    // and nothing more.
    for (PhysicsCollider* c : live_) c->sync();
    for (const TriggerPairEvent& e : world_.step()) {
        auto* trigger = static_cast<PhysicsCollider*>(world_.userData(e.trigger));
        auto* other = static_cast<PhysicsCollider*>(world_.userData(e.other));
        events.push_back(
            {Ref<Collider>(trigger), Ref<Collider>(other), e.phase == TriggerPhase::Enter});
    }
}

void PhysicsSystem::attach(PhysicsCollider* collider) {
    collider->slot_ = live_.size();
    live_.push_back(collider);
}

void PhysicsSystem::detach(PhysicsCollider* collider) {
    PhysicsCollider* last = live_.back();
    live_[collider->slot_] = last;
    last->slot_ = collider->slot_;
    live_.pop_back();
}

}  // namespace engine
