#pragma once
// A look-ahead peak limiter for the mixed output: however many sounds play at once, what
// leaves it stays within the ceiling, and loud moments are turned down smoothly instead of
// being cut off. Quiet passages pass unchanged.
//
// It delays the sound by kLookAhead frames. For every frame it knows the gain that frame
// needs (ceiling / peak, at most 1); the gain it applies is the smallest need of the frames
// still ahead, smoothed over the look-ahead on the way down (so a loud onset is met by a
// short fade rather than a jump) and released slowly on the way up. Every frame's gain is
// at most its need, so the ceiling holds.

#include <cstddef>
#include <vector>

namespace engine {

class Limiter {
public:
    // `ceiling` is the largest magnitude let out (1 is full scale); `releaseSeconds` the time
    // the gain takes to come back most of the way after a loud moment.
    Limiter(int rate, int channels, float ceiling = 0.89f, double releaseSeconds = 0.15);

    static constexpr size_t kLookAhead = 96;  // frames, about 2 ms at 44.1 kHz

    // Limits `frames` interleaved frames in place (they come out kLookAhead frames late).
    void process(float* samples, size_t frames);

    // The gain applied to the last frame that left.
    float gain() const { return gain_; }
    float ceiling() const { return ceiling_; }
    int channels() const { return channels_; }

private:
    int channels_;
    float ceiling_;
    float release_;
    // The delay line of frames, oldest first.
    std::vector<float> delay_;
    size_t head_ = 0;  // the oldest slot of the delay line and of the box
    // A sliding minimum: the frames of the window whose need no later frame's undercuts, oldest
    // first, so rising. A ring of kLookAhead + 1 places, the most the window can hold, made at
    // the start: process() runs on the sound device's thread and takes no memory.
    struct Need {
        size_t frame;
        float need;
    };
    std::vector<Need> minimum_;
    size_t minFirst_ = 0;  // the ring's oldest place
    size_t minCount_ = 0;
    size_t count_ = 0;
    float held_ = 1.f;  // the released minimum, before smoothing
    // The box average of `held_` over the look-ahead.
    std::vector<float> box_;
    double boxSum_;
    float gain_ = 1.f;
};

}  // namespace engine
