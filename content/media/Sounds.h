#pragma once
// The game's 23 clips, made by the game itself (see SoundRecipes.h), registered as
// "Audio/<name>". Registering is cheap: a clip's samples are made the first time they are
// asked for. The window game starts a SoundPreparation, which makes them all on background
// threads while the window opens, so nothing waits for them when the first sound plays.

#include <memory>
#include <thread>
#include <vector>

#include "content/media/SoundRecipes.h"

namespace engine {
class AudioClip;
}

namespace content {

// All 23 recipes: the effects, then the two music loops.
std::vector<SoundRecipe> soundRecipes();

void registerSounds();

// Makes the samples of every registered clip on background threads; the destructor waits.
class SoundPreparation {
public:
    SoundPreparation();
    ~SoundPreparation();
    SoundPreparation(const SoundPreparation&) = delete;
    SoundPreparation& operator=(const SoundPreparation&) = delete;

    // Waits until every clip is made.
    void wait();
    // The clips being made, longest first.
    const std::vector<std::shared_ptr<engine::AudioClip>>& clips() const { return *clips_; }

private:
    std::shared_ptr<std::vector<std::shared_ptr<engine::AudioClip>>> clips_;
    std::vector<std::thread> workers_;
};

}  // namespace content
