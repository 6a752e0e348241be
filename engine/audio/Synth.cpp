/*
 * Shapes sample buffers in place, computes a note's envelope and turns finished buffers into
 * 16-bit samples; nothing is kept between calls.
 */
#include "engine/audio/Synth.h"

#include <algorithm>

namespace engine::synth {

float adsr(double t, double hold, double attack, double decayTime, float sustain, double release) {
    if (t < 0) return 0.f;
    auto held = [&](double u) -> double {
        if (u < attack) return u / attack;
        return sustain + (1.0 - sustain) * fastExp(-5.0 * (u - attack) / decayTime);
    };
    if (t < hold) return static_cast<float>(held(t));
    // The release starts from the level reached, even within the attack: attack 0.1, hold 0.05
    // gives 0.5, and halfway through the release 0.5 * 0.5 * 0.5 = 0.125.
    double level = held(hold);
    double r = t - hold;
    if (r >= release) return 0.f;
    return static_cast<float>(level * (1.0 - r / release) * (1.0 - r / release));
}

void normalize(Buffer& b, float peak) {
    float m = 0.f;
    for (float x : b) m = std::max(m, std::abs(x));
    // A silent or empty buffer has no peak to divide by.
    if (m <= 0.f) return;
    const float g = peak / m;
    for (float& x : b) x *= g;
}

void fadeEnds(Buffer& b, int rate, double inSeconds, double outSeconds) {
    // Capped at the buffer's length; on a short buffer the two fades overlap and multiply.
    const size_t in = std::min(b.size(), static_cast<size_t>(inSeconds * rate));
    const size_t out = std::min(b.size(), static_cast<size_t>(outSeconds * rate));
    for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / out;
}

void removeDc(Buffer& b, int rate) {
    const float r = 1.f - static_cast<float>(kTwoPi * 15.0 / rate);
    float x1 = 0.f, y1 = 0.f;
    for (float& x : b) {
        // A constant input of 1 gives 1, r, r * r and so on, dying away.
        float y = x - x1 + r * y1;
        x1 = x;
        y1 = y;
        x = y;
    }
}

std::vector<int16_t> toPcm(const Buffer& b) {
    std::vector<int16_t> out(b.size());
    for (size_t i = 0; i < b.size(); ++i) {
        // Clamped before the cast, as larger values would not fit; -1 becomes -32767.
        float v = std::clamp(b[i], -1.f, 1.f) * 32767.f;
        out[i] = static_cast<int16_t>(std::lround(v));
    }
    return out;
}

}  // namespace engine::synth
