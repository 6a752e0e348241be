#pragma once
// Looping particle effects described in one line each: fuses, flames, glows.

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace content {

struct LoopingEffect {
    float rate;  // particles per second
    int maxParticles;
    float lifetime;  // seconds
    float speed;
    float startSize, endSize;
    float spreadAngle;  // degrees from the object's up
    float shapeRadius;
    engine::Vec4 startColor, endColor;
};

// The game's looping effects.
extern const LoopingEffect kFuseSparks;  // a bomb enemy's burning fuse
extern const LoopingEffect kLavaFlame;   // tongues of fire leaping out of lava
extern const LoopingEffect kDangerGlow;  // the slow red shimmer of the danger warning

// The effect on `o` (not playing).
engine::ParticleSystem* addLoopingEffect(engine::GameObject* o, const LoopingEffect& look);

// The effect on a new child `name` of `parent`, at local `at`.
engine::ParticleSystem* addLoopingEffect(engine::GameObject* parent, const char* name,
                                         const engine::Vec3& at, const LoopingEffect& look);

}  // namespace content
