// The trigger pass of a physics step.
//
// Whether two bodies overlap depends only on their shapes and places, so a pair can change only
// when one of its bodies was marked (created, moved, switched on, reshaped). The step therefore
// asks Bullet what each marked body overlaps now and compares that with the pairs it had.
// A pair between two marked bodies is found from both sides with the same answer, and reported
// once. Pairs that end by switching off or destroying a side never reach this pass: they are
// dropped at that moment, without an event.

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/detail/WorldImpl.h"

namespace engine::detail {

namespace {

bool contains(const std::vector<std::uint32_t>& v, std::uint32_t x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

void erase(std::vector<std::uint32_t>& v, std::uint32_t x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

// A capsule sinks at least its radius into a box that holds the capsule's inner segment; with
// a radius this large that is far beyond the slop and the narrow phase's own tolerance.
constexpr float kSureDepth = 0.01f;
// How far inside the box the segment's ends must be.
constexpr float kSureInside = 1e-3f;

bool insideBox(const BodySlot& box, glm::vec3 world) {
    const glm::vec3 local = glm::inverse(box.rotation) * (world - box.position);
    const glm::vec3 limit = box.shape.halfExtents - glm::vec3(kSureInside);
    return std::abs(local.x) < limit.x && std::abs(local.y) < limit.y &&
           std::abs(local.z) < limit.z;
}

// Whether two bodies surely interpenetrate by far more than the slop, so that the narrow phase
// need not be asked: a capsule whose inner segment lies inside a box (an enemy's touch volume
// holds its own capsule whole, every step it moves). Everything else goes to the narrow phase.
bool surelyOverlap(const BodySlot& a, const BodySlot& b) {
    const bool aCapsule = a.shape.type == ShapeType::Capsule;
    const BodySlot& capsule = aCapsule ? a : b;
    const BodySlot& box = aCapsule ? b : a;
    if (capsule.shape.type != ShapeType::Capsule || box.shape.type != ShapeType::Box) return false;
    if (capsule.shape.radius < kSureDepth) return false;
    const float half = std::max(0.5f * capsule.shape.height - capsule.shape.radius, 0.0f);
    const glm::vec3 axis = capsule.rotation * glm::vec3(0.0f, half, 0.0f);
    return insideBox(box, capsule.position + axis) && insideBox(box, capsule.position - axis);
}

// Collects the bodies that interpenetrate one given body.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const WorldImpl& world, std::uint32_t self, std::vector<std::uint32_t>& out)
        : world(world), self(self), out(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const std::uint32_t other = world.indexOf(object);
        if (!world.canPair(self, other)) return false;
        if (!world.overlapShortcuts() || !surelyOverlap(world.slot(self), world.slot(other)))
            return true;
        out.push_back(other);
        return false;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (cp.getDistance() >= -kOverlapSlop) return 0;
        const std::uint32_t ia = world.indexOf(a->getCollisionObject());
        out.push_back(ia == self ? world.indexOf(b->getCollisionObject()) : ia);
        return 0;
    }

    const WorldImpl& world;
    std::uint32_t self;
    std::vector<std::uint32_t>& out;
};

}  // namespace

bool WorldImpl::canPair(std::uint32_t a, std::uint32_t b) const {
    if (a == b) return false;
    const BodySlot& sa = slots_[a];
    const BodySlot& sb = slots_[b];
    if (!sa.inWorld || !sb.inWorld) return false;
    if (!sa.isTrigger && !sb.isTrigger) return false;
    return sa.owner == 0 || sa.owner != sb.owner;
}

void WorldImpl::endPairsSilently(std::uint32_t index) {
    BodySlot& s = slots_[index];
    for (std::uint32_t partner : s.partners) erase(slots_[partner].partners, index);
    s.partners.clear();
}

void WorldImpl::overlapsOf(std::uint32_t index, std::vector<std::uint32_t>& out) {
    out.clear();
    OverlapCollector collector(*this, index, out);
    world_.contactTest(slots_[index].object.get(), collector);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void WorldImpl::report(TriggerPhase phase, std::uint32_t a, std::uint32_t b) {
    // The trigger side comes first; between two triggers, the lower slot.
    const bool aFirst = slots_[a].isTrigger && (!slots_[b].isTrigger || a < b);
    events_.push_back({phase, idOf(aFirst ? a : b), idOf(aFirst ? b : a)});
}

void WorldImpl::refreshPairs(std::uint32_t index) {
    overlapsOf(index, scratch_);
    std::vector<std::uint32_t> old = slots_[index].partners;
    std::sort(old.begin(), old.end());
    for (std::uint32_t partner : old) {
        if (std::binary_search(scratch_.begin(), scratch_.end(), partner)) continue;
        erase(slots_[index].partners, partner);
        erase(slots_[partner].partners, index);
        report(TriggerPhase::Exit, index, partner);
    }
    for (std::uint32_t partner : scratch_) {
        if (std::binary_search(old.begin(), old.end(), partner)) continue;
        slots_[index].partners.push_back(partner);
        slots_[partner].partners.push_back(index);
        report(TriggerPhase::Enter, index, partner);
    }
}

void WorldImpl::rebalance() {
    for (btDbvt& tree : broadphase_.m_sets) tree.optimizeTopDown(8);
    insertsSinceOptimize_ = 0;
    // The tree's new shape may change the order in which queries meet bodies anywhere.
    noteEdit(UINT32_MAX, glm::vec3(-INFINITY), glm::vec3(INFINITY));
}

const std::vector<TriggerPairEvent>& WorldImpl::step() {
    events_.clear();
    // Many bodies added in a row (a level being built) leave the tree unbalanced; rebuilding
    // it once keeps every later query fast. Bodies added now and then during play (bombs,
    // released contents, volumes switched on) do little harm and never set off a rebuild
    // mid-level, which would cost milliseconds: it takes a quarter of the world added anew.
    if (insertsSinceOptimize_ > 256 && 4 * insertsSinceOptimize_ > bodyCount()) rebalance();
    std::sort(marked_.begin(), marked_.end());
    marked_.erase(std::unique(marked_.begin(), marked_.end()), marked_.end());
    for (std::uint32_t index : marked_) {
        BodySlot& s = slots_[index];
        if (!s.alive || !s.marked) continue;
        s.marked = false;
        if (s.inWorld) refreshPairs(index);
    }
    marked_.clear();
    return events_;
}

bool WorldImpl::isPaired(std::uint32_t a, std::uint32_t b) const {
    return contains(slots_[a].partners, b);
}

}  // namespace engine::detail
