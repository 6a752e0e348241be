#pragma once
// The engine's one random generator. Seeded, so a headless run with the same seed plays the
// same game. The draws are defined here and not by the standard library's distributions,
// whose results differ between library versions.

#include <cstdint>

namespace engine {

class Random {
public:
    static void seed(uint64_t s);
    // Uniform integer in [lo, hi): the upper bound is never drawn. hi <= lo gives lo.
    static int32_t range(int32_t lo, int32_t hi);
    // Uniform float in [lo, hi]: both bounds can be drawn.
    static float range(float lo, float hi);
    // 64 raw bits.
    static uint64_t next();
};

}  // namespace engine
