// The limiter on the mixed output: quiet sound passes untouched, any pile-up stays under the
// ceiling, and the gain moves smoothly.

#include "engine/audio/Limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using engine::Limiter;

namespace {

constexpr int kRate = 44100;

// Stereo frames of a sine of `amplitude`, `seconds` long.
std::vector<float> sine(float amplitude, float hz, double seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate) * 2);
    for (size_t f = 0; f < s.size() / 2; ++f) s[2 * f] = s[2 * f + 1] = amplitude * std::sin(6.2831853f * hz * f / kRate);
    return s;
}

// Runs the limiter over `in` in device-sized blocks; records the gain after every block.
std::vector<float> run(Limiter& l, std::vector<float> in, std::vector<float>* gains = nullptr) {
    const size_t block = 1024;
    for (size_t f = 0; f < in.size() / 2; f += block) {
        const size_t n = std::min(block, in.size() / 2 - f);
        l.process(in.data() + 2 * f, n);
        if (gains) gains->push_back(l.gain());
    }
    return in;
}

}  // namespace

TEST(Limiter, QuietSoundPassesUnchangedOnlyDelayed) {
    Limiter l(kRate, 2);
    const auto in = sine(0.5f, 440, 0.5);
    const auto out = run(l, in);
    const size_t d = Limiter::kLookAhead * 2;
    for (size_t i = 0; i + d < in.size(); ++i) ASSERT_FLOAT_EQ(out[i + d], in[i]) << i;
    EXPECT_FLOAT_EQ(l.gain(), 1.f);
}

TEST(Limiter, AnyPileUpStaysUnderTheCeilingWithoutFlattenedPeaks) {
    struct Case {
        float amplitude;  // of the sum
        double seconds;
    };
    for (Case c : {Case{1.2f, 0.3}, Case{3.f, 0.3}, Case{24.f, 0.5}, Case{0.95f, 1.0}}) {
        Limiter l(kRate, 2);
        // Quiet, then a sudden loud stack, then quiet again.
        auto in = sine(0.2f, 220, 0.2);
        auto loud = sine(c.amplitude, 330, c.seconds);
        in.insert(in.end(), loud.begin(), loud.end());
        auto after = sine(0.2f, 220, 1.0);
        in.insert(in.end(), after.begin(), after.end());
        const auto out = run(l, in);
        float top = 0.f;
        size_t flat = 0;  // samples of one channel held at one loud value, as clipping leaves them
        for (size_t i = 0; i < out.size(); ++i) {
            top = std::max(top, std::abs(out[i]));
            if (i >= 4 && std::abs(out[i]) > 0.1f && out[i] == out[i - 2] && out[i] == out[i - 4]) ++flat;
        }
        EXPECT_LE(top, l.ceiling()) << c.amplitude;
        // Turned down, not cut off: the peaks keep their shape.
        EXPECT_EQ(flat, 0u) << c.amplitude;
        // Once the loud part is over the sound comes back to its own level.
        const size_t tail = out.size() - 2 * kRate / 4;
        float lateTop = 0.f;
        for (size_t i = tail; i < out.size(); ++i) lateTop = std::max(lateTop, std::abs(out[i]));
        EXPECT_NEAR(lateTop, 0.2f, 0.01f) << c.amplitude;
    }
}

TEST(Limiter, TheGainMovesSmoothly) {
    Limiter l(kRate, 1);
    // A mono click train: silence with single full-scale spikes far over the ceiling.
    std::vector<float> in(kRate, 0.f);
    for (size_t i = 1000; i < in.size(); i += 5000) in[i] = 4.f;
    float previous = 1.f, largestStep = 0.f, lowest = 1.f;
    for (float& x : in) {
        l.process(&x, 1);
        largestStep = std::max(largestStep, std::abs(l.gain() - previous));
        lowest = std::min(lowest, l.gain());
        previous = l.gain();
    }
    EXPECT_NEAR(lowest, l.ceiling() / 4.f, 0.01f);
    // Down over the whole look-ahead, never in one jump.
    EXPECT_LE(largestStep, 1.f / Limiter::kLookAhead + 1e-4f);
}
