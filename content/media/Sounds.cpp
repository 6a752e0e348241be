#include "content/media/Sounds.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "game/sound/AudioController.h"

namespace content {
namespace {

constexpr int kSampleRate = 22050;
constexpr double kEffectSeconds = 0.2;
constexpr double kMusicSeconds = 4.0;
constexpr double kFadeSeconds = 0.01;  // no clicks at either end
constexpr double kAmplitude = 0.3 * 32767;
constexpr double kLowestPitch = 220.0;  // the first clip; each next one a semitone higher

bool isMusic(const std::string& name) { return name == "LevelMusic" || name == "MenuMusic"; }

std::vector<int16_t> tone(double pitch, double seconds, bool music) {
    const auto count = static_cast<size_t>(seconds * kSampleRate);
    const auto fade = static_cast<size_t>(kFadeSeconds * kSampleRate);
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // Music alternates two notes each half second; effects hold one.
        double f = music && static_cast<int>(t * 2) % 2 ? pitch * 1.5 : pitch;
        double gain = 1.0;
        if (i < fade) gain = static_cast<double>(i) / fade;
        if (count - i < fade) gain = static_cast<double>(count - i) / fade;
        samples[i] = static_cast<int16_t>(kAmplitude * gain * std::sin(2 * std::numbers::pi * f * t));
    }
    return samples;
}

}  // namespace

void registerSounds() {
    for (size_t i = 0; i < AudioController::audioPaths.size(); ++i) {
        const std::string& name = AudioController::audioPaths[i];
        double pitch = kLowestPitch * std::pow(2.0, static_cast<double>(i) / 12);
        bool music = isMusic(name);
        engine::Registry::add(AudioController::kResourceFolder + name,
                              std::make_shared<engine::AudioClip>(
                                  name, kSampleRate,
                                  tone(pitch, music ? kMusicSeconds : kEffectSeconds, music)));
    }
}

}  // namespace content
