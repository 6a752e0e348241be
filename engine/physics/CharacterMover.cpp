#include "engine/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/CollisionWorld.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

namespace {

// Sweeps per move: one for the motion and a few more to slide along what it met. Four covers a
// floor, a wall and the corner between them with one to spare.
constexpr int kMaxSlides = 4;
// Motions shorter than this are not worth a sweep.
constexpr float kMinMove = 1e-6f;
// A surface counts as ground when its normal is within 45 degrees of straight up.
const float kGroundNormalY = std::cos(glm::radians(45.0f));
// Pushing out of solid bodies at the start of a move: a few rounds, each by the deepest overlap.
constexpr int kMaxPushOuts = 4;
// How far a move lifts the capsule before carrying it sideways: above Bullet's sweep tolerance
// (0.001), far below anything a level's geometry could make a step of.
constexpr float kLift = 0.003f;
// Room around a move's reach within which a change of another body counts as near it: far more
// than the broadphase's and the narrow phase's tolerances (hundredths at most).
constexpr float kRestSlack = 0.1f;

glm::vec3 clipInto(glm::vec3 v, glm::vec3 n) {
    const float into = glm::dot(v, n);
    return into < 0.0f ? v - n * into : v;
}

}  // namespace

struct CharacterMover::SweepShape {
    SweepShape(float radius, float straightHeight) : capsule(radius, straightHeight) {}
    btCapsuleShape capsule;
};

CharacterMover::CharacterMover(CollisionWorld& world, const CharacterDef& def)
    : world_(world),
      radius_(def.radius),
      height_(std::max(def.height, 2.0f * def.radius)),
      skinWidth_(std::max(def.skinWidth, 0.0f)),
      collideWith_(def.collideWith),
      owner_(def.owner) {
    BodyDef body;
    body.shape = Shape::capsule(radius_, height_);
    body.position = def.position;
    body.layer = def.layer;
    body.owner = def.owner;
    body.userData = def.userData;
    body.enabled = def.enabled;
    body_ = world_.createBody(body);
    rebuildSweepShape();
}

CharacterMover::~CharacterMover() { world_.destroyBody(body_); }

void CharacterMover::rebuildSweepShape() {
    rest_.valid = false;
    sweepShape_ = std::make_unique<SweepShape>(radius_ + skinWidth_, height_ - 2.0f * radius_);
}

void CharacterMover::setPosition(glm::vec3 position) {
    rest_.valid = false;
    world_.setTransform(body_, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

glm::vec3 CharacterMover::position() const { return world_.position(body_); }

void CharacterMover::setEnabled(bool enabled) {
    rest_.valid = false;
    world_.setEnabled(body_, enabled);
    if (!enabled) grounded_ = false;
}

bool CharacterMover::isEnabled() const { return world_.isEnabled(body_); }

void CharacterMover::setSize(float radius, float height) {
    radius_ = radius;
    height_ = std::max(height, 2.0f * radius);
    world_.setShape(body_, Shape::capsule(radius_, height_));
    rebuildSweepShape();
}

void CharacterMover::setSkinWidth(float skinWidth) {
    skinWidth_ = std::max(skinWidth, 0.0f);
    rebuildSweepShape();
}

void CharacterMover::noteSurface(glm::vec3 normal, MoveResult& result) const {
    if (normal.y >= kGroundNormalY) {
        result.grounded = true;
    } else if (normal.y <= -kGroundNormalY) {
        result.hitAbove = true;
    } else {
        result.hitSides = true;
    }
}

// Something solid may have appeared inside the capsule (a body switched on, the capsule put
// down in a wall). Sweeps cannot see what they start inside, so the capsule is first pushed
// out, by the deepest overlap at a time, plus the skin.
void CharacterMover::pushOut(glm::vec3& position, MoveResult& result) {
    detail::WorldImpl& w = *world_.impl_;
    const detail::QueryFilter filter{collideWith_, body_.index, owner_};
    std::vector<detail::Penetration> found;
    for (int round = 0; round < kMaxPushOuts; ++round) {
        w.penetrations(body_.index, filter, found);
        if (found.empty()) return;
        const auto deepest =
            std::max_element(found.begin(), found.end(),
                             [](const auto& a, const auto& b) { return a.depth < b.depth; });
        noteSurface(deepest->normal, result);
        position += deepest->normal * (deepest->depth + skinWidth_);
        w.setTransform(body_.index, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

// One pass of collide-and-slide: sweep, stop where something is met, keep the part of the
// motion that runs along it, and sweep again.
void CharacterMover::slide(glm::vec3& position, glm::vec3 motion, MoveResult& result) {
    const detail::WorldImpl& w = *world_.impl_;
    const detail::QueryFilter filter{collideWith_, body_.index, owner_};
    glm::vec3 remaining = motion;
    glm::vec3 planes[kMaxSlides];
    int planeCount = 0;
    for (int slide = 0; slide < kMaxSlides; ++slide) {
        if (glm::length(remaining) < kMinMove) return;
        detail::SweepHit hit;
        if (!w.sweep(sweepShape_->capsule, position, position + remaining, filter, hit)) {
            position += remaining;
            return;
        }
        position += remaining * hit.fraction;
        noteSurface(hit.normal, result);
        remaining *= 1.0f - hit.fraction;
        // Ground stops the way down: what is left of a fall or of the push that keeps a character
        // on the floor is dropped, not turned into a slide along a slightly tilted surface.
        if (hit.normal.y >= kGroundNormalY) remaining.y = std::max(remaining.y, 0.0f);
        remaining = clipInto(remaining, hit.normal);
        // In a crease between two surfaces, slide along the line where they meet.
        for (int i = 0; i < planeCount; ++i) {
            if (glm::dot(remaining, planes[i]) >= -kMinMove) continue;
            const glm::vec3 crease = glm::cross(planes[i], hit.normal);
            const float length2 = glm::dot(crease, crease);
            remaining = length2 > kMinMove * kMinMove
                            ? crease * (glm::dot(remaining, crease) / length2)
                            : glm::vec3(0.0f);
        }
        planes[planeCount++] = hit.normal;
        // Never slide back against the wished motion: that is how characters jitter in corners.
        if (glm::dot(remaining, motion) <= 0.0f) return;
    }
}

// A move is three passes. The capsule is first lifted by a hair (kLift, plus the motion's
// upward part), then carried sideways, then lowered by the lift plus the motion's downward
// part. Carried sideways at that height it is clear of the floor it stands on, so the edges
// where two floor cells meet, which Bullet sees as touching when the capsule rests within its
// tolerance of them, never deflect it; lowered, it lands flat on the floor and feels it.
MoveResult CharacterMover::move(glm::vec3 displacement) {
    MoveResult result;
    detail::BodySlot* self = world_.impl_->find(body_);
    if (!self || !self->enabled || glm::length(displacement) < kMinMove) {
        grounded_ = false;
        return result;
    }
    const glm::vec3 start = self->position;
    detail::WorldImpl& w = *world_.impl_;
    // The box every query of this move stays within: the grown capsule around the start,
    // widened by all the move's passes could carry it, and by far more than any tolerance.
    const float reach = 2.0f * kLift + 2.0f * (std::abs(displacement.x) +
                                               std::abs(displacement.y) +
                                               std::abs(displacement.z)) + kRestSlack;
    const glm::vec3 extent = glm::vec3(radius_ + skinWidth_, 0.5f * height_ + skinWidth_,
                                       radius_ + skinWidth_) + glm::vec3(reach);
    if (reuseAtRest_ && rest_.valid && rest_.start == start &&
        rest_.displacement == displacement &&
        !w.editedSince(rest_.stamp, start - extent, start + extent)) {
        w.setTransform(body_.index, start, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        rest_.stamp = w.editStamp();
        grounded_ = rest_.result.grounded;
        return rest_.result;
    }
    rest_.valid = false;
    const std::uint64_t stampBefore = w.editStamp();
    glm::vec3 position = start;
    pushOut(position, result);
    const bool pushed = position != start;

    const float rise = std::max(displacement.y, 0.0f);
    const float before = position.y;
    slide(position, {0.0f, kLift + rise, 0.0f}, result);
    const float lifted = position.y - before;
    slide(position, {displacement.x, 0.0f, displacement.z}, result);
    const float lower = std::max(lifted - rise, 0.0f) + std::max(-displacement.y, 0.0f);
    slide(position, {0.0f, -lower, 0.0f}, result);

    w.setTransform(body_.index, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    result.travelled = position - start;
    grounded_ = result.grounded;
    // A move that ends where it began, without a push, edited nothing: repeated while nothing
    // near it changes, itself included, it would give this same result.
    if (!pushed && position == start && w.editStamp() == stampBefore)
        rest_ = {true, start, displacement, w.editStamp(), result};
    return result;
}

}  // namespace engine
