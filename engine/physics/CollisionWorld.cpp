/*
 * Guards the collision world behind handles. Each call on a body first looks its BodyId up with
 * find(); on null it does nothing or returns a default, and otherwise it reads the slot or passes
 * the plain index on to WorldImpl. Setters change the body, and step() later returns the trigger
 * pairs that began or ended because of it.
 */
#include "engine/physics/CollisionWorld.h"

#include "engine/physics/detail/WorldImpl.h"

namespace engine {

CollisionWorld::CollisionWorld() : impl_(std::make_unique<detail::WorldImpl>()) {}
// Defined here because the header only declares WorldImpl, and unique_ptr needs the complete type
// to delete it.
CollisionWorld::~CollisionWorld() = default;

BodyId CollisionWorld::createBody(const BodyDef& def) { return impl_->create(def); }

void CollisionWorld::destroyBody(BodyId id) {
    if (impl_->find(id)) impl_->destroy(id.index);
}

bool CollisionWorld::isValid(BodyId id) const { return impl_->find(id) != nullptr; }
std::size_t CollisionWorld::bodyCount() const { return impl_->bodyCount(); }

void CollisionWorld::setTransform(BodyId id, glm::vec3 position, glm::quat rotation) {
    if (impl_->find(id)) impl_->setTransform(id.index, position, rotation);
}

// A zero vector can be a real position or the answer for a body that is gone; isValid() tells them
// apart.
glm::vec3 CollisionWorld::position(BodyId id) const {
    const detail::BodySlot* s = impl_->find(id);
    return s ? s->position : glm::vec3(0.0f);
}

glm::quat CollisionWorld::rotation(BodyId id) const {
    const detail::BodySlot* s = impl_->find(id);
    return s ? s->rotation : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void CollisionWorld::setEnabled(BodyId id, bool enabled) {
    if (impl_->find(id)) impl_->setEnabled(id.index, enabled);
}

// False covers both a body that is switched off and one that no longer exists.
bool CollisionWorld::isEnabled(BodyId id) const {
    const detail::BodySlot* s = impl_->find(id);
    return s && s->enabled;
}

void CollisionWorld::setTrigger(BodyId id, bool isTrigger) {
    if (impl_->find(id)) impl_->setTrigger(id.index, isTrigger);
}

bool CollisionWorld::isTrigger(BodyId id) const {
    const detail::BodySlot* s = impl_->find(id);
    return s && s->isTrigger;
}

void CollisionWorld::setShape(BodyId id, const Shape& shape) {
    if (impl_->find(id)) impl_->setShape(id.index, shape);
}

Shape CollisionWorld::shape(BodyId id) const {
    const detail::BodySlot* s = impl_->find(id);
    return s ? s->shape : Shape{};
}

void CollisionWorld::setLayer(BodyId id, std::uint32_t layer) {
    // The layer matters only to queries, which read it when they run; no pair changes.
    if (detail::BodySlot* s = impl_->find(id); s && s->layer != layer) {
        // The edit is logged although no pair changes: a CharacterMover at rest repeats its last
        // result until something near it is edited, and the layer decides whether this body stops
        // it. Setting the same layer again logs nothing, so resting movers keep their results.
        impl_->noteEdit(id.index);
        s->layer = layer;
    }
}

std::uint32_t CollisionWorld::layer(BodyId id) const {
    const detail::BodySlot* s = impl_->find(id);
    return s ? s->layer : 0;
}

void CollisionWorld::setUserData(BodyId id, void* userData) {
    // Unlike setLayer(), this logs no edit, so a mover resting nearby goes on reusing its result.
    if (detail::BodySlot* s = impl_->find(id)) s->userData = userData;
}

void* CollisionWorld::userData(BodyId id) const {
    const detail::BodySlot* s = impl_->find(id);
    return s ? s->userData : nullptr;
}

const std::vector<TriggerPairEvent>& CollisionWorld::step() { return impl_->step(); }

void CollisionWorld::setOverlapShortcuts(bool on) { impl_->setOverlapShortcuts(on); }

bool CollisionWorld::isPaired(BodyId a, BodyId b) const {
    // Both handles must be checked first, as isPaired() in WorldImpl gets bare indices.
    return impl_->find(a) && impl_->find(b) && impl_->isPaired(a.index, b.index);
}

bool CollisionWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RayHit& hit,
                             LayerMask mask) const {
    return impl_->raycast(origin, direction, maxDistance, hit, mask);
}

bool CollisionWorld::bounds(BodyId id, glm::vec3& lo, glm::vec3& hi) const {
    const detail::BodySlot* s = impl_->find(id);
    if (!s || !s->inWorld) return false;
    return impl_->bounds(id.index, lo, hi);
}

bool CollisionWorld::rayMayHit(BodyId id, glm::vec3 origin, glm::vec3 direction,
                               float maxDistance, LayerMask mask) const {
    // For a body that is gone, false is still a certain answer, because no ray can hit it.
    return impl_->find(id) && impl_->rayMayHit(id.index, origin, direction, maxDistance, mask);
}

}  // namespace engine
