#pragma once
// A small synthesizer to make sounds and music with: float buffers, a seeded noise source,
// oscillators, filters and envelopes. Everything is deterministic: the same seed
// gives the same samples on every machine.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

namespace engine::synth {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Buffer = std::vector<float>;

// A seeded pseudo-random source (xorshift64*), independent of the engine's random draws.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
        if (state_ == 0) state_ = 1;
    }
    uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    // Uniform in [0, 1).
    float uniform() { return static_cast<float>(next() >> 40) / static_cast<float>(1 << 24); }
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
    // White noise in [-1, 1).
    float noise() { return 2.f * uniform() - 1.f; }

private:
    uint64_t state_;
};

// e to the power x, for the x <= 0 of decays, several times faster than std::exp and within a
// few parts in ten million of it.
inline double fastExp(double x) {
    if (x < -700.0) return 0.0;
    const double y = x * 1.4426950408889634;  // in powers of two
    const double n = std::floor(y);
    const double f = (y - n) * 0.6931471805599453;  // 0 <= f < ln 2
    const double p = 1.0 + f * (1.0 + f * (0.5 + f * (1.0 / 6 + f * (1.0 / 24 + f * (1.0 / 120 + f * (1.0 / 720 + f / 5040))))));
    // Times 2^n, by writing n into the exponent bits.
    const uint64_t bits = static_cast<uint64_t>(static_cast<int64_t>(n) + 1023) << 52;
    double scale;
    std::memcpy(&scale, &bits, sizeof scale);
    return p * scale;
}
// sin(2 pi p) by a polynomial, within 4e-6 of std::sin.
inline double fastSine(double p) {
    double x = p - std::floor(p + 0.5);  // -0.5 .. 0.5 cycles
    if (x > 0.25) x = 0.5 - x;
    else if (x < -0.25) x = -0.5 - x;
    const double y = kTwoPi * x, y2 = y * y;
    return y * (1.0 + y2 * (-1.0 / 6 + y2 * (1.0 / 120 + y2 * (-1.0 / 5040 + y2 * (1.0 / 362880)))));
}

// A state-variable filter (Chamberlin, two passes per sample for stability at high cutoffs):
// low-, band- and high-pass outputs of one input.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    Out step(float in, float cutoffHz, float q, int rate) {
        if (cutoffHz != lastCutoff_) {
            lastCutoff_ = cutoffHz;
            f_ = 2.f * static_cast<float>(fastSine(std::min(cutoffHz, rate * 0.24f) / (4.0 * rate)));
        }
        const float f = f_;
        float damp = 1.f / std::max(q, 0.5f);
        Out o{};
        for (int pass = 0; pass < 2; ++pass) {
            low_ += f * band_;
            float high = in - low_ - damp * band_;
            band_ += f * high;
            o = {low_, band_, high};
        }
        return o;
    }

private:
    float low_ = 0.f, band_ = 0.f;
    float lastCutoff_ = -1.f, f_ = 0.f;
};

// A one-pole low-pass; `coef` from cutoff.
class OnePole {
public:
    float low(float in, float cutoffHz, int rate) {
        if (cutoffHz != lastCutoff_) {
            lastCutoff_ = cutoffHz;
            a_ = 1.f - static_cast<float>(fastExp(-kTwoPi * cutoffHz / rate));
        }
        const float a = a_;
        y_ += a * (in - y_);
        return y_;
    }
    float high(float in, float cutoffHz, int rate) { return in - low(in, cutoffHz, rate); }

private:
    float y_ = 0.f;
    float lastCutoff_ = -1.f, a_ = 0.f;
};

// Exponential decay reaching 1/1000 (-60 dB) after `t60` seconds.
inline float decay(double t, double t60) { return t < 0 ? 0.f : static_cast<float>(fastExp(-6.9078 * t / t60)); }
// A linear rise over `attack` seconds, then an exponential decay.
inline float hit(double t, double attack, double t60) {
    if (t < 0) return 0.f;
    if (t < attack) return static_cast<float>(t / attack);
    return decay(t - attack, t60);
}
// A smooth bump that rises from 0 at `a` to 1 at the middle and back to 0 at `b` (a raised
// sine); 0 outside.
inline float bump(double t, double a, double b) {
    if (t <= a || t >= b) return 0.f;
    return static_cast<float>(0.5 - 0.5 * std::cos(kTwoPi * (t - a) / (b - a)));
}
// An attack-decay-sustain-release envelope of a note held `hold` seconds.
float adsr(double t, double hold, double attack, double decayTime, float sustain, double release);

// Frequency of a MIDI note number (69 is A 440 Hz).
inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Band-limited-enough waveforms of a phase in cycles.
inline float sine(double phase) { return static_cast<float>(fastSine(phase)); }
inline double wrap(double p) { return p - std::floor(p); }
inline float triangle(double phase) {
    double p = wrap(phase);
    return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}
// The polyBLEP correction that rounds a waveform's jump at phase 0.
inline double blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
// A sawtooth and a square softened at their jumps (polyBLEP), `dt` the phase step per sample.
inline float saw(double phase, double dt) {
    double p = wrap(phase);
    return static_cast<float>(2.0 * p - 1.0 - blep(p, dt));
}
inline float square(double phase, double dt, double width = 0.5) {
    double p = wrap(phase);
    double v = p < width ? 1.0 : -1.0;
    v += blep(p, dt);
    v -= blep(wrap(p - width), dt);
    return static_cast<float>(v);
}

// Soft saturation that keeps small signals unchanged.
inline float soft(float x) { return std::tanh(x); }

// Scales the buffer so its largest magnitude is `peak`.
void normalize(Buffer& b, float peak);
// Fades the first and last `seconds` in and out (no clicks at either end).
void fadeEnds(Buffer& b, int rate, double inSeconds, double outSeconds);
// Removes a constant offset (a DC blocker run forwards).
void removeDc(Buffer& b, int rate);
// 16-bit samples, rounded and clamped.
std::vector<int16_t> toPcm(const Buffer& b);

}  // namespace engine::synth
