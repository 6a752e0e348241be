#pragma once
// The animation and effects part of the frame: every animator that is on advances, in the order
// they were switched on, then every particle effect that is on and not at rest moves; each by
// its own clock (game time, or real time when it asks for it). Lights need no step; the
// renderer reads them.

#include "engine/core/Engine.h"

namespace engine {

class AnimationSystem : public EngineSystem {
public:
    void animationPhase(float dt) override;
};

}  // namespace engine
