#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/physics/PhysicsCollider.h"

namespace engine {

PhysicsSystem::~PhysicsSystem() {
    // Colliders that outlive the system leave its world now and stay out.
    while (!live_.empty()) live_.back()->leaveWorld();
}

void PhysicsSystem::physicsStep(float /*dt*/, std::vector<TriggerEvent>& events) {
    // Only colliders whose object moved are looked at; the level's cells at rest cost nothing.
    // (sync() itself tells a real move from a transform set to what it was.)
    for (size_t i = 0; i < moved_.size(); ++i) {
        PhysicsCollider* c = moved_[i];
        c->queued_ = false;
        c->sync();
    }
    moved_.clear();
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

void PhysicsSystem::moved(PhysicsCollider* collider) {
    collider->queued_ = true;
    moved_.push_back(collider);
}

void PhysicsSystem::detach(PhysicsCollider* collider) {
    if (collider->queued_) {
        moved_.erase(std::find(moved_.begin(), moved_.end(), collider));
        collider->queued_ = false;
    }
    const size_t slot = collider->slot_;
    live_[slot] = live_.back();
    live_[slot]->slot_ = slot;
    live_.pop_back();
}

}  // namespace engine
