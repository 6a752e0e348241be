#include "engine/audio/AudioClip.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : 1),
      samples_(std::move(samples)) {}

double AudioClip::lengthSeconds() const {
    return static_cast<double>(samples_.size()) / sampleRate_;
}

}  // namespace engine
