/*
 * Turns the sound recipes into registered clips and has three threads make their samples ahead of
 * use. Registration has to come first, because the preparation looks clips up by name and leaves
 * out those it doesn't find. Its workers share one sorted list and an atomic counter, and are
 * joined before the object goes away.
 */
#include "content/media/Sounds.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "game/sound/AudioController.h"

namespace content {
namespace {

constexpr int kPreparers = 3;

std::shared_ptr<engine::AudioClip> clip(SoundRecipe r) {
    auto make = std::move(r.make);
    return std::make_shared<engine::AudioClip>(r.name, r.rate, r.frames, [make] { return engine::synth::toPcm(make()); });
}

}  // namespace

std::vector<SoundRecipe> soundRecipes() {
    std::vector<SoundRecipe> all = effectRecipes();
    for (auto& m : musicRecipes()) all.push_back(std::move(m));
    return all;
}

void registerSounds() {
    for (auto& r : soundRecipes()) {
        // Copied before the recipe is moved away: the two arguments below may be evaluated in
        // either order, so r.name could already be empty.
        const std::string name = r.name;
        engine::Registry::add(AudioController::kResourceFolder + name, clip(std::move(r)));
    }
}

SoundPreparation::SoundPreparation() {
    // The registered clips, longest first, so the music loops start at once.
    auto clips = clips_ = std::make_shared<std::vector<std::shared_ptr<engine::AudioClip>>>();
    for (const auto& name : AudioController::audioPaths) {
        if (auto c = engine::Registry::get<engine::AudioClip>(AudioController::kResourceFolder + name)) clips->push_back(c);
    }
    std::stable_sort(clips->begin(), clips->end(), [](const auto& a, const auto& b) { return a->lengthSeconds() > b->lengthSeconds(); });
    auto next = std::make_shared<std::atomic<size_t>>(0);
    for (int w = 0; w < kPreparers; ++w) {
        workers_.emplace_back([clips, next] {
            // Each increment hands out a different index, so no clip is taken twice. With 23
            // clips, indexes 23 to 25 end the three loops.
            for (size_t i = (*next)++; i < clips->size(); i = (*next)++) (*clips)[i]->samples();
        });
    }
}

void SoundPreparation::wait() {
    for (auto& w : workers_) {
        if (w.joinable()) w.join();
    }
}

SoundPreparation::~SoundPreparation() { wait(); }

}  // namespace content
