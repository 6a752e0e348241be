/*
 * Runs particle effects as plain data, advanced step by step. play() rewinds the emission cycle
 * and registers the effect as busy; simulate() then ages and moves the particles in flight, and
 * emitFor() turns the elapsed time into counts for emit(). Emission and playing end separately, so
 * an effect whose cycle is over goes on playing until its last particle dies. Random values come
 * from the effect's own generator, so the number and order of draws decide how a run looks.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Absorbs rounding in summed steps: 2.9999999 owed particles still count as 3, and a burst or
// cycle end is not missed by a hair.
constexpr double kEpsilon = 1e-6;

// Each effect gets the next seed of a fixed sequence, so runs repeat exactly; a run starts the
// sequence anew (restartSeeds).
uint64_t gSeedsGiven = 0;
// The counter is raised first, so the first seed is the constant itself; the product wraps at 64
// bits.
uint64_t nextDefaultSeed() { return 0xE7037ED1A0B428DBull * ++gSeedsGiven; }

void collectEffects(GameObject* o, std::vector<ParticleSystem*>& out) {
    for (ParticleSystem* p : o->getComponents<ParticleSystem>()) out.push_back(p);
    for (size_t i = 0; i < o->childCount(); ++i) collectEffects(o->child(i), out);
}

}  // namespace

ParticleSystem::ParticleSystem() : rng_(nextDefaultSeed()) {}

void ParticleSystem::restartSeeds() { gSeedsGiven = 0; }

void ParticleSystem::onEnable() {
    if (AnimationSystem* s = AnimationSystem::current()) s->effects().add(this, effect_);
    live_ = true;
    // Only this effect: each child effect has its own flag. An effect switched off while playing
    // kept its state, so play() returns early and it carries on where it stood.
    if (settings_.playOnAwake) play(false);
}

void ParticleSystem::onDisable() {
    effect_.leave();
    live_ = false;
}

template <class F>
void ParticleSystem::forTree(bool withChildren, F&& f) {
    if (!withChildren || !gameObject()) {
        f(*this);
        return;
    }
    std::vector<ParticleSystem*> effects;
    // Parents come before children, and other effects on the same object are included.
    collectEffects(gameObject(), effects);
    for (ParticleSystem* p : effects) f(*p);
}

void ParticleSystem::play(bool withChildren) {
    forTree(withChildren, [](ParticleSystem& p) {
        if (p.playing_) return;
        p.playing_ = p.emitting_ = true;
        if (AnimationSystem* s = AnimationSystem::current()) s->busyEffects().add(&p, p.busy_);
        p.time_ = 0.0;
        p.owed_ = 0.0;
        p.nextBurst_ = 0;
        // A sorted copy: emitFor() walks it with one index, and edits to the settings' bursts
        // count only from the next play().
        p.bursts_ = p.settings_.bursts;
        std::stable_sort(p.bursts_.begin(), p.bursts_.end(),
                         [](const Burst& a, const Burst& b) { return a.time < b.time; });
    });
}

void ParticleSystem::stop(bool withChildren, StopMode mode) {
    forTree(withChildren, [mode](ParticleSystem& p) {
        p.playing_ = p.emitting_ = false;
        if (mode == StopMode::StopEmittingAndClear) p.particles_.clear();
    });
}

void ParticleSystem::clear(bool withChildren) {
    forTree(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

float ParticleSystem::draw() {
    // splitmix64: one 64-bit word of state is all an effect needs.
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits divided by 2^24 - 1, so both 0 and 1 can come up.
    return static_cast<float>(static_cast<double>(z >> 40) / 16777215.0);
}

void ParticleSystem::emit(int count) {
    const Settings& s = settings_;
    Vec3 origin = gameObject()->position();
    Quat rotation = gameObject()->rotation();
    // Drawing the cosine evenly gives equal areas equal chances: at 180 degrees it runs from 1 to
    // -1, at 90 from 1 to 0.
    float cosSpread = std::cos(glm::radians(std::clamp(s.spreadAngle, 0.f, 180.f)));
    for (int i = 0; i < count; ++i) {
        // Particles over the limit are dropped, not postponed: the caller has already taken them
        // off what is owed.
        if (static_cast<int>(particles_.size()) >= s.maxParticles) return;
        // A direction in the cone around local up, evenly over the cone's cap.
        float cosT = 1.f - draw() * (1.f - cosSpread);
        float sinT = std::sqrt(std::max(0.f, 1.f - cosT * cosT));
        float phi = draw() * 6.2831853f;
        Vec3 dir = rotation * Vec3(sinT * std::cos(phi), cosT, sinT * std::sin(phi));
        Particle p;
        p.position = origin;
        if (s.shapeRadius > 0.f) {
            // A point in the ball: another direction, and a radius that spreads them by volume.
            float z = draw() * 2.f - 1.f;
            float a = draw() * 6.2831853f;
            float r = std::sqrt(std::max(0.f, 1.f - z * z));
            p.position +=
                Vec3(r * std::cos(a), z, r * std::sin(a)) * (s.shapeRadius * std::cbrt(draw()));
        }
        p.velocity = dir * s.startSpeed;
        p.size = s.startSize;
        p.color = s.startColor;
        p.lifetime = s.startLifetime > 0.f ? s.startLifetime : 0.f;
        particles_.push_back(p);
    }
}

// Emission over `seconds` of the cycle: the rate's share and the bursts whose moment passes,
// wrapping into the next cycle when looping.
void ParticleSystem::emitFor(double seconds) {
    const Settings& s = settings_;
    double duration = s.duration > 0.f ? s.duration : 0.0;
    for (;;) {
        double to = std::min(time_ + seconds, duration);
        owed_ += std::max(0.f, s.rateOverTime) * (to - time_);
        int whole = static_cast<int>(std::floor(owed_ + kEpsilon));
        // At rate 10, a step of 0.25 s owes 2.5: 2 are emitted and 0.5 waits for the next step.
        // The floor at 0 covers a count rounded up by the epsilon.
        owed_ = std::max(0.0, owed_ - whole);
        emit(whole);
        while (nextBurst_ < bursts_.size() && bursts_[nextBurst_].time <= to + kEpsilon) {
            emit(bursts_[nextBurst_++].count);
        }
        seconds -= to - time_;
        time_ = to;
        if (time_ + kEpsilon < duration) return;
        // A cycle without length must end here even when looping, or the loop would never use up
        // its time.
        if (!s.looping || duration <= 0.0) {
            emitting_ = false;
            return;
        }
        // With a duration of 1, a step of 0.3 from 0.9 emits for 0.1, wraps, and emits for the
        // remaining 0.2.
        time_ = 0.0;
        nextBurst_ = 0;
        if (seconds <= kEpsilon) return;
    }
}

void ParticleSystem::simulate(float seconds) {
    if (!(seconds > 0.f) || isStopped()) return;
    const Settings& s = settings_;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += seconds;
        // A lifetime of 0 ends here on the first step, before the division by it below.
        if (p.age >= p.lifetime) {
            particles_.erase(particles_.begin() + static_cast<long>(i));
            continue;
        }
        p.velocity += s.gravity * seconds;
        p.position += p.velocity * seconds;
        float t = p.age / p.lifetime;
        p.size = s.startSize + (s.endSize - s.startSize) * t;
        p.color = s.startColor + (s.endColor - s.startColor) * t;
        ++i;
    }
    // After the ageing loop, so new particles keep age 0 and their starting place until the next
    // step.
    if (emitting_) emitFor(seconds);
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
