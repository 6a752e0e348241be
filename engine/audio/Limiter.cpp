#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(int rate, int channels, float ceiling, double releaseSeconds)
    : channels_(std::max(1, channels)), ceiling_(std::clamp(ceiling, 0.01f, 1.f)),
      release_(static_cast<float>(1.0 - std::exp(-1.0 / (std::max(1e-3, releaseSeconds) * std::max(1, rate))))),
      delay_(kLookAhead * static_cast<size_t>(channels_), 0.f), minimum_(kLookAhead + 1), box_(kLookAhead, 1.f),
      boxSum_(static_cast<double>(kLookAhead)) {}

void Limiter::process(float* samples, size_t frames) {
    const size_t ch = static_cast<size_t>(channels_);
    for (size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * ch;
        float peak = 0.f;
        for (size_t c = 0; c < ch; ++c) peak = std::max(peak, std::abs(frame[c]));
        const float need = peak > ceiling_ ? ceiling_ / peak : 1.f;

        // The smallest need of this frame and the kLookAhead before it, which are still in
        // the delay line. Frames that left the window go first, so the ring has room.
        const size_t n = count_++;
        const size_t places = minimum_.size();
        while (minCount_ > 0 && minimum_[minFirst_].frame + kLookAhead < n) {
            minFirst_ = (minFirst_ + 1) % places;
            --minCount_;
        }
        while (minCount_ > 0 && minimum_[(minFirst_ + minCount_ - 1) % places].need >= need) --minCount_;
        minimum_[(minFirst_ + minCount_) % places] = {n, need};
        ++minCount_;
        const float least = minimum_[minFirst_].need;

        held_ = std::min(least, held_ + (1.f - held_) * release_);
        boxSum_ += held_ - box_[head_];
        box_[head_] = held_;
        gain_ = std::min(1.f, static_cast<float>(boxSum_ / kLookAhead));

        // Out goes the frame that came in kLookAhead frames ago; in goes this one.
        float* slot = delay_.data() + head_ * ch;
        for (size_t c = 0; c < ch; ++c) {
            const float out = std::clamp(slot[c] * gain_, -ceiling_, ceiling_);
            slot[c] = frame[c];
            frame[c] = out;
        }
        head_ = (head_ + 1) % kLookAhead;
        if (head_ == 0) {  // keep the running sum exact
            boxSum_ = 0.0;
            for (float b : box_) boxSum_ += b;
        }
    }
}

}  // namespace engine
