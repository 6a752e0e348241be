#include "content/media/Effects.h"

namespace content {

// clang-format off
//                                rate  max  life  speed size  end   spread radius start colour                end colour
const LoopingEffect kFuseSparks{  40.f, 100, 0.25f, 0.8f, 0.06f, 0.01f, 40.f, 0.f,   {1.f, 0.85f, 0.3f, 1.f}, {1.f, 0.3f, 0.05f, 0.f}};
const LoopingEffect kLavaFlame{   100.f, 160, 0.75f, 1.5f, 0.5f,  0.1f,  12.f, 0.4f,  {1.f, 0.85f, 0.3f, 1.f},  {1.f, 0.2f, 0.f, 0.f}};
const LoopingEffect kDangerGlow{  70.f, 100, 0.8f,  0.25f, 0.5f, 0.9f,  180.f, 0.55f, {1.f, 0.05f, 0.1f, 0.9f}, {0.9f, 0.f, 0.1f, 0.f}};
// clang-format on

engine::ParticleSystem* addLoopingEffect(engine::GameObject* o, const LoopingEffect& look) {
    auto* effect = o->addComponent<engine::ParticleSystem>();
    auto& s = effect->settings();
    s.looping = true;
    s.rateOverTime = look.rate;
    s.maxParticles = look.maxParticles;
    s.startLifetime = look.lifetime;
    s.startSpeed = look.speed;
    s.startSize = look.startSize;
    s.endSize = look.endSize;
    s.spreadAngle = look.spreadAngle;
    s.shapeRadius = look.shapeRadius;
    s.startColor = look.startColor;
    s.endColor = look.endColor;
    return effect;
}

engine::ParticleSystem* addLoopingEffect(engine::GameObject* parent, const char* name,
                                         const engine::Vec3& at, const LoopingEffect& look) {
    auto* o = engine::GameObject::create(name, parent);
    o->setLocalPosition(at);
    return addLoopingEffect(o, look);
}

}  // namespace content
