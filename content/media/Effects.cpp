/*
 * Holds the particle presets as constant data and attaches them to objects. Both addEffect forms
 * end in the same whole-preset assignment, the second after making a child object to carry the
 * effect. The initializers must name their fields in the order the settings type declares them,
 * and a field left out keeps that type's default.
 */
#include "content/media/Effects.h"

namespace content {

using engine::Vec3;
using engine::Vec4;

// clang-format off
const EffectPreset kFuseSparks{.looping = true, .startLifetime = 0.25f, .startSpeed = 0.8f,
    .startSize = 0.06f, .endSize = 0.01f, .startColor = Vec4(1.f, 0.85f, 0.3f, 1.f), .endColor = Vec4(1.f, 0.3f, 0.05f, 0.f),
    .rateOverTime = 40.f, .maxParticles = 100, .shapeRadius = 0.f, .spreadAngle = 40.f};

// At 100 particles a second living 0.75 s, about 75 are alive at once, well under the cap of 160;
// a longer life or higher rate has to stay within it.
const EffectPreset kLavaFlame{.looping = true, .startLifetime = 0.75f, .startSpeed = 1.5f,
    .startSize = 0.5f, .endSize = 0.1f, .startColor = Vec4(1.f, 0.85f, 0.3f, 1.f), .endColor = Vec4(1.f, 0.2f, 0.f, 0.f),
    .rateOverTime = 100.f, .maxParticles = 160, .shapeRadius = 0.4f, .spreadAngle = 12.f};

// Drawn over the cells, as it warns of what they hide.
const EffectPreset kDangerGlow{.looping = true, .startLifetime = 0.8f, .startSpeed = 0.25f,
    .startSize = 0.5f, .endSize = 0.9f, .startColor = Vec4(1.f, 0.05f, 0.1f, 0.9f), .endColor = Vec4(0.9f, 0.f, 0.1f, 0.f),
    .rateOverTime = 70.f, .maxParticles = 100, .shapeRadius = 0.55f, .spreadAngle = 180.f, .drawOnTop = true};

// The upward gravity speeds the sparks up as they rise.
const EffectPreset kFlameSparks{.looping = true, .startLifetime = 0.6f, .startSpeed = 0.6f,
    .startSize = 0.1f, .endSize = 0.02f, .startColor = Vec4(1.f, 0.7f, 0.2f, 1.f), .endColor = Vec4(1.f, 0.3f, 0.f, 0.f),
    .rateOverTime = 10.f, .maxParticles = 16, .shapeRadius = 0.12f, .gravity = Vec3(0.f, 1.5f, 0.f), .playOnAwake = true};

// With a rate of 0, the 14 crumbs all come from the burst at time 0. Start and end colours differ
// only in alpha, so crumbs fade without changing hue.
const EffectPreset kCellCrumbs{.duration = 0.6f, .looping = false, .startLifetime = 0.7f, .startSpeed = 1.5f,
    .startSize = 0.12f, .endSize = 0.04f, .startColor = Vec4(0.45f, 0.32f, 0.2f, 1.f), .endColor = Vec4(0.45f, 0.32f, 0.2f, 0.f),
    .rateOverTime = 0.f, .bursts = {{0.f, 14}}, .maxParticles = 24, .shapeRadius = 0.35f, .gravity = Vec3(0.f, -9.f, 0.f)};

// The cap must hold the whole burst: 60 particles against 80.
const EffectPreset kBombBang{.duration = 0.3f, .looping = false, .startLifetime = 0.45f, .startSpeed = 3.f,
    .startSize = 0.35f, .endSize = 0.05f, .startColor = Vec4(1.f, 0.8f, 0.3f, 1.f), .endColor = Vec4(0.6f, 0.1f, 0.05f, 0.f),
    .rateOverTime = 0.f, .bursts = {{0.f, 60}}, .maxParticles = 80, .shapeRadius = 0.2f};
// clang-format on

engine::ParticleSystem* addEffect(engine::GameObject* o, const EffectPreset& preset) {
    // The caller gets the component back, to play or stop it or to adjust this one effect's
    // settings without touching the constant preset.
    auto* effect = o->addComponent<engine::ParticleSystem>();
    effect->settings() = preset;
    return effect;
}

engine::ParticleSystem* addEffect(engine::GameObject* parent, const char* name, const engine::Vec3& at,
                                  const EffectPreset& preset) {
    auto* o = engine::GameObject::create(name, parent);
    o->setLocalPosition(at);
    return addEffect(o, preset);
}

}  // namespace content
