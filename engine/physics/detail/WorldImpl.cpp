#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>

namespace engine::detail {

std::unique_ptr<btConvexShape> makeBulletShape(const Shape& shape) {
    switch (shape.type) {
        case ShapeType::Box: {
            auto box = std::make_unique<btBoxShape>(toBt(shape.halfExtents));
            // setMargin keeps the outer size: the core shrinks as the margin grows.
            const float smallest =
                std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
            // The cap keeps a core inside very thin boxes: a smallest half extent of 0.0005 gets a
            // margin of 0.00025, one of 0.5 gets the full 0.001.
            box->setMargin(std::min(kBoxMargin, 0.5f * smallest));
            return box;
        }
        case ShapeType::Sphere:
            return std::make_unique<btSphereShape>(shape.radius);
        // shape.height is the total height: 1.8 with a radius of 0.3 leaves a straight part of
        // 1.2.
        case ShapeType::Capsule:
            // Bullet's capsule height is the straight part between the two cap centres.
            return std::make_unique<btCapsuleShape>(shape.radius,
                                                    shape.height - 2.0f * shape.radius);
    }
    return nullptr;
}

bool BodySlot::containsWorldPoint(glm::vec3 p) const {
    return shape.containsLocalPoint(glm::inverse(rotation) * (p - position));
}

WorldImpl::WorldImpl()
    : dispatcher_(&config_), broadphase_(&noPairs_), world_(&dispatcher_, &broadphase_, &config_) {
    // With deferred collision on, the broadphase skips the pair search it would otherwise make at
    // an insert or move.
    broadphase_.m_deferedcollide = true;
    // Bodies are never simulated; an AABB changes only when we move its body.
    world_.setForceUpdateAllAabbs(false);
}

// Members die in reverse order, so slots_ and its objects go before world_, whose own destructor
// still walks the objects it holds. They must be taken out first.
WorldImpl::~WorldImpl() {
    for (BodySlot& s : slots_) {
        if (s.inWorld) world_.removeCollisionObject(s.object.get());
    }
}

// The pointer is good only until create grows slots_, which may move the slots.
BodySlot* WorldImpl::find(BodyId id) {
    if (id.isNull() || id.index >= slots_.size()) return nullptr;
    BodySlot& s = slots_[id.index];
    // destroy raises the generation, so an id kept from an earlier body in this slot no longer
    // matches.
    return s.alive && s.generation == id.generation ? &s : nullptr;
}

const BodySlot* WorldImpl::find(BodyId id) const { return const_cast<WorldImpl*>(this)->find(id); }

BodyId WorldImpl::create(const BodyDef& def) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // Taken only after emplace_back, since growing the vector would leave an earlier reference
    // dangling.
    BodySlot& s = slots_[index];
    s.alive = true;
    s.enabled = def.enabled;
    s.isTrigger = def.isTrigger;
    s.layer = def.layer;
    s.owner = def.owner;
    s.userData = def.userData;
    s.shape = def.shape;
    s.position = def.position;
    s.rotation = def.rotation;
    s.btShape = makeBulletShape(def.shape);
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.btShape.get());
    s.object->setWorldTransform(toBt(def.position, def.rotation));
    s.object->setUserIndex(static_cast<int>(index));
    // Comes after the shape, transform and user index are set: Bullet computes the box on
    // insertion, and enterWorld finds the slot through the user index.
    if (s.enabled) enterWorld(s);
    mark(index);
    return {index, s.generation};
}

void WorldImpl::destroy(std::uint32_t index) {
    BodySlot& s = slots_[index];
    // Pairs and world entry go first, while the slot still holds its partners and its Bullet
    // object; the reset below frees both.
    endPairsSilently(index);
    leaveWorld(s);
    // Generation 0 is skipped on wrap-around: 4294967295 is followed by 1.
    const std::uint32_t next = s.generation + 1 == 0 ? 1 : s.generation + 1;
    s = BodySlot{};
    s.generation = next;
    free_.push_back(index);
}

void WorldImpl::setTransform(std::uint32_t index, glm::vec3 position, glm::quat rotation) {
    BodySlot& s = slots_[index];
    if (s.position == position && s.rotation == rotation) return;
    // Noted before and after the move, so that queries near the old place and near the new one
    // both count as edited.
    noteEdit(index);
    s.position = position;
    s.rotation = rotation;
    s.object->setWorldTransform(toBt(position, rotation));
    if (s.inWorld) world_.updateSingleAabb(s.object.get());
    noteEdit(index);
    mark(index);
}

void WorldImpl::setEnabled(std::uint32_t index, bool enabled) {
    BodySlot& s = slots_[index];
    if (s.enabled == enabled) return;
    s.enabled = enabled;
    if (enabled) {
        enterWorld(s);
        mark(index);
    } else {
        // Disabling ends the pairs at once; enabling leaves finding them to the next step.
        endPairsSilently(index);
        leaveWorld(s);
    }
}

void WorldImpl::setTrigger(std::uint32_t index, bool isTrigger) {
    BodySlot& s = slots_[index];
    if (s.isTrigger == isTrigger) return;
    noteEdit(index);
    endPairsSilently(index);
    s.isTrigger = isTrigger;
    mark(index);
}

void WorldImpl::setShape(std::uint32_t index, const Shape& shape) {
    // Like a move: the pairs stay, and the next step tells which of them ended or began.
    BodySlot& s = slots_[index];
    // leaveWorld clears inWorld, so the answer is saved to keep a disabled body out.
    const bool wasIn = s.inWorld;
    leaveWorld(s);  // the broadphase proxy carries the shape's type, so it is made anew
    s.shape = shape;
    // This frees the old Bullet shape while the object still points to it until the next line, so
    // the object must be out of the world here.
    s.btShape = makeBulletShape(shape);
    s.object->setCollisionShape(s.btShape.get());
    if (wasIn) enterWorld(s);
    mark(index);
}

void WorldImpl::mark(std::uint32_t index) {
    BodySlot& s = slots_[index];
    // The flag keeps an index from being queued twice when a body is edited repeatedly between
    // steps.
    if (s.marked) return;
    s.marked = true;
    marked_.push_back(index);
}

void WorldImpl::enterWorld(BodySlot& s) {
    if (s.inWorld) return;
    world_.addCollisionObject(s.object.get());
    s.inWorld = true;
    // A level being built adds thousands in a row: each one goes down a tree left unbalanced
    // by those before it, so the tree is rebuilt whenever it has doubled since it last was.
    if (++insertsSinceOptimize_ > 256 && 2 * insertsSinceOptimize_ > bodyCount()) rebalance();
    noteEdit(indexOf(s.object.get()));
}

void WorldImpl::leaveWorld(BodySlot& s) {
    if (!s.inWorld) return;
    noteEdit(indexOf(s.object.get()));
    world_.removeCollisionObject(s.object.get());
    s.inWorld = false;
}

void WorldImpl::noteEdit(std::uint32_t index) {
    glm::vec3 lo, hi;
    if (slots_[index].inWorld && bounds(index, lo, hi)) noteEdit(index, lo, hi);
}

void WorldImpl::noteEdit(std::uint32_t index, glm::vec3 lo, glm::vec3 hi) {
    // The log keeps the last few thousand edits: a frame of play makes a few dozen, a level
    // being built thousands, after which nothing at rest is remembered anyway.
    constexpr std::size_t kKeep = 4096;
    if (edits_.size() >= 2 * kKeep) {
        // The floor is the stamp of the newest edit dropped. With stamps 1 to 8192 in the log, it
        // becomes 4096 and 4097 to 8192 stay. Trimming only at twice the kept size spreads the
        // cost of the erase over 4096 notes.
        editFloor_ = edits_[edits_.size() - kKeep - 1].stamp;
        edits_.erase(edits_.begin(), edits_.end() - static_cast<std::ptrdiff_t>(kKeep));
    }
    edits_.push_back({++editStamp_, index, lo, hi});
}

bool WorldImpl::editedSince(std::uint64_t stamp, glm::vec3 lo, glm::vec3 hi) const {
    // A stamp equal to the floor can still be answered, because the edits after it are all in the
    // log.
    if (stamp < editFloor_) return true;
    // Stamps rise along the log, so the walk from the newest end can stop at the first one not
    // after `stamp`. Boxes that merely touch count as meeting.
    for (auto e = edits_.rbegin(); e != edits_.rend() && e->stamp > stamp; ++e) {
        if (e->lo.x <= hi.x && e->hi.x >= lo.x && e->lo.y <= hi.y && e->hi.y >= lo.y &&
            e->lo.z <= hi.z && e->hi.z >= lo.z) {
            return true;
        }
    }
    return false;
}

bool WorldImpl::passes(std::uint32_t index, const QueryFilter& filter) const {
    const BodySlot& s = slots_[index];
    return s.inWorld && !s.isTrigger && index != filter.self &&
           (filter.owner == 0 || s.owner != filter.owner) && (layerBit(s.layer) & filter.mask) != 0;
}

}  // namespace engine::detail
