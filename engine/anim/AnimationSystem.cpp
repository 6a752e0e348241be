#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
// Animators and effects switched on by an event during the walk wait for the next frame.
template <class T>
std::vector<Ref<T>> handles(const std::vector<T*>& items) {
    return std::vector<Ref<T>>(items.begin(), items.end());
}
}  // namespace

void AnimationSystem::prune() {
    // Leaving empties the entry in place: the walk goes on over the rest as they stand.
    for (ParticleSystem* p : busy_.items()) {
        if (p && p->isStopped()) p->busy_.leave();
    }
}

void AnimationSystem::animationPhase(float dt) {
    float real = Engine::get().unscaledDeltaTime();
    for (auto& ref : handles(animators_.items())) {
        Animator* a = ref.get();
        if (a && a->isActiveAndEnabled()) {
            a->advance(a->updateMode() == Animator::UpdateMode::RealTime ? real : dt);
        }
    }
    // Only effects that play or still show particles are walked (a level has an effect in
    // every cell, nearly all of them at rest), and of those the ones switched on. Each effect
    // moves by itself alone, so the order among them changes nothing.
    prune();
    std::vector<Ref<ParticleSystem>> busy;
    for (ParticleSystem* p : busy_.items()) {
        if (p->isLive()) busy.emplace_back(p);
    }
    for (auto& ref : busy) {
        ParticleSystem* p = ref.get();
        if (p && p->isActiveAndEnabled()) p->simulate(p->settings().useRealTime ? real : dt);
    }
}

}  // namespace engine
