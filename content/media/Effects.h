#pragma once
// Every particle effect of the game, as named presets in one table (Effects.cpp): fuses,
// flames, glows, crumbs and bangs. A preset is a whole set of particle settings; building an
// effect copies it as it is.

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace content {

using EffectPreset = engine::ParticleSystem::Settings;

// Looping effects, which the game plays and stops.
extern const EffectPreset kFuseSparks;   // a bomb enemy's burning fuse
extern const EffectPreset kLavaFlame;    // tongues of fire leaping out of lava
extern const EffectPreset kDangerGlow;   // the red shimmer of the danger warning, over the cells
extern const EffectPreset kFlameSparks;  // sparks rising from a flame cell, playing from the start
// One-shot bursts.
extern const EffectPreset kCellCrumbs;   // crumbs falling away from a cell that goes
extern const EffectPreset kBombBang;     // fire flying out of a bomb that goes off

// The effect on `o` (not playing unless the preset plays on awake).
engine::ParticleSystem* addEffect(engine::GameObject* o, const EffectPreset& preset);

// The effect on a new child `name` of `parent`, at local `at`.
engine::ParticleSystem* addEffect(engine::GameObject* parent, const char* name, const engine::Vec3& at,
                                  const EffectPreset& preset);

}  // namespace content
