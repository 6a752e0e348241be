#pragma once
// The animation and effects part of the frame: every animator that is on advances, in the order
// they were switched on, then every particle effect that is on and not at rest moves; each by
// its own clock (game time, or real time when it asks for it). Lights need no step; the
// renderer reads them here.
//
// The system owns the live sets of its components: animators, effects and lights join the
// current one (CurrentSystem) when they are switched on, effects its busy list when they play.

#include "engine/core/EngineSystem.h"
#include "engine/core/LiveSet.h"

namespace engine {

class Animator;
class Light;
class ParticleSystem;

class AnimationSystem : public EngineSystem, public CurrentSystem<AnimationSystem> {
public:
    void animationPhase(float dt) override;

    // Switched on, in the order they were switched on.
    LiveSet<Animator>& animators() { return animators_; }
    LiveSet<ParticleSystem>& effects() { return effects_; }
    LiveSet<Light>& lights() { return lights_; }
    // The effects that may not be stopped: every one that played since it was last seen
    // stopped, switched on or not, in the order they started playing. An effect at rest never
    // leaves isStopped() but through play(), so the effects of a level's cells, nearly all at
    // rest, cost the animation walk nothing. prune() drops the ones that are stopped now.
    LiveSet<ParticleSystem>& busyEffects() { return busy_; }
    void prune();

private:
    LiveSet<Animator> animators_;
    LiveSet<ParticleSystem> effects_;
    LiveSet<Light> lights_;
    LiveSet<ParticleSystem> busy_;
};

}  // namespace engine
