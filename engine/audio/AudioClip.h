#pragma once
// A sound held in memory: mono 16-bit samples at a sample rate. Clips are resources, found in
// the registry by name; sources share them.
//
// A clip can also be made on demand: it is given its length and a function that makes its
// samples, which runs once, the first time anyone asks for them (from any thread; a second
// asker waits for the first). Its name, rate and length are known before that.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    using Maker = std::function<std::vector<int16_t>()>;

    AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples);
    // `make` must return `frames` samples; a shorter result is padded with silence and a
    // longer one cut.
    AudioClip(std::string name, int sampleRate, size_t frames, Maker make);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    size_t frames() const { return frames_; }
    // The samples, made now if they were not yet.
    const std::vector<int16_t>& samples() const;
    // The samples are made: samples() returns at once.
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    double lengthSeconds() const;

private:
    std::string name_;
    int sampleRate_;
    size_t frames_;
    mutable Maker make_;
    mutable std::once_flag made_;
    mutable std::vector<int16_t> samples_;
    mutable std::atomic<bool> ready_{false};
};

}  // namespace engine
