#pragma once
// A particle effect: while it plays it emits particles from its object's position, which fly,
// grow or shrink, fade and die. The renderer draws particles(); everything here is data.
//
// - play(): starts emitting from the beginning of the cycle; nothing if already playing.
// - stop(): ends emission at once; with StopMode::StopEmitting the particles in flight live out
//   their time, with StopEmittingAndClear they go too.
// - isPlaying(): from play() until stop(), or until a non-looping cycle has ended and its last
//   particle has died. isStopped(): not playing and no particle left. isEmitting(): emitting.
// play, stop and clear act on the effects of the child objects too unless told otherwise.
//
// Particles live in world space (moving the object afterwards does not carry them along). The
// effect runs on game time, or real time with useRealTime; it stands still while its object is
// switched off. Its random draws come from a generator of its own, seeded per effect, so
// effects never change the game's random sequence and the same run looks the same every time.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LiveSet.h"
#include "engine/core/Math.h"

namespace engine {

class ParticleSystem : public Component {
public:
    struct Burst {
        float time = 0.f;  // seconds into the cycle
        int count = 1;
    };
    struct Settings {
        float duration = 1.f;  // seconds of one emission cycle
        bool looping = false;
        float startLifetime = 1.f;
        float startSpeed = 1.f;
        float startSize = 0.1f;
        float endSize = 0.1f;
        Vec4 startColor{1.f};
        Vec4 endColor{1.f};
        float rateOverTime = 10.f;  // particles per second while emitting
        std::vector<Burst> bursts{};
        int maxParticles = 100;
        float shapeRadius = 0.f;    // particles start in a ball of this radius
        float spreadAngle = 180.f;  // degrees from the object's up; 180: every direction
        Vec3 gravity{0.f};          // world units per second squared
        bool playOnAwake = false;   // play whenever the object is switched on
        bool useRealTime = false;
        // Drawn over the solid scene instead of hidden behind what stands in front: for effects
        // that show something through walls, such as a warning about what a wall hides.
        bool drawOnTop = false;
    };
    struct Particle {
        Vec3 position{0.f};
        Vec3 velocity{0.f};
        float size = 0.f;
        Vec4 color{1.f};
        float age = 0.f;
        float lifetime = 1.f;
    };
    enum class StopMode { StopEmitting, StopEmittingAndClear };

    ParticleSystem();

    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    void setSeed(uint64_t seed) { rng_ = seed; }
    // Effects made from now on get the seeds a fresh process gives: a run starts with it.
    static void restartSeeds();

    void play(bool withChildren = true);
    void stop(bool withChildren = true, StopMode mode = StopMode::StopEmitting);
    void clear(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }

    // Seconds into the current emission cycle.
    float time() const { return static_cast<float>(time_); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Moves the effect on by `seconds`; the animation system calls it.
    void simulate(float seconds);

    // Switched on (its object active, the component enabled): among the animation system's
    // effects.
    bool isLive() const { return live_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class AnimationSystem;
    template <class F>
    void forTree(bool withChildren, F&& f);
    void emitFor(double seconds);
    void emit(int count);
    float draw();  // uniform in [0, 1]

    Settings settings_;
    std::vector<Particle> particles_;
    std::vector<Burst> bursts_;  // the cycle's bursts in time order
    size_t nextBurst_ = 0;
    double time_ = 0.0;
    double owed_ = 0.0;  // fractions of a particle the rate has earned but not yet emitted
    bool playing_ = false;
    bool emitting_ = false;
    bool live_ = false;
    uint64_t rng_;
    LiveSet<ParticleSystem>::Place effect_;  // among the animation system's effects while switched on
    LiveSet<ParticleSystem>::Place busy_;    // among its busy effects from play() until seen stopped
};

}  // namespace engine
