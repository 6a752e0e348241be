/*
 * Holds a clip's 16-bit samples, given up front or made at the first samples() call.
 */
#include "engine/audio/AudioClip.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : 1), frames_(samples.size()),
      samples_(std::move(samples)), ready_(true) {}

AudioClip::AudioClip(std::string name, int sampleRate, size_t frames, Maker make)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : 1), frames_(frames),
      make_(std::move(make)) {}

const std::vector<int16_t>& AudioClip::samples() const {
    // Threads arriving together wait for one maker run; if it throws, the next call tries again.
    std::call_once(made_, [this] {
        if (make_) {
            samples_ = make_();
            // Padded with silence or cut to frames_, which lengthSeconds() relies on without
            // making the samples.
            samples_.resize(frames_, 0);
            make_ = nullptr;
        }
        ready_.store(true, std::memory_order_release);
    });
    return samples_;
}

double AudioClip::lengthSeconds() const { return static_cast<double>(frames_) / sampleRate_; }

}  // namespace engine
