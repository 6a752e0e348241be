/*
 * Draws the engine's random numbers from one generator in static storage, so seeding it fixes the
 * sequence for both range overloads and the raw draw. Each draw advances that shared state, so
 * adding or reordering draws changes later results.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

// xoshiro256** seeded through splitmix64: small, fast and the same on every platform.
struct Generator {
    uint64_t s[4];
    explicit Generator(uint64_t seed) { reseed(seed); }
    void reseed(uint64_t seed) {
        uint64_t x = seed;
        for (auto& v : s) {
            // Distinct counter values pass through reversible mixing, so at most one word can come
            // out zero; an all-zero state would make next() return 0 forever.
            x += 0x9E3779B97F4A7C15ull;
            uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            v = z ^ (z >> 31);
        }
    }
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t next() {
        uint64_t result = rotl(s[1] * 5, 7) * 9;
        uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
};

Generator& gen() {
    static Generator g(0x5EEDull);
    return g;
}

}  // namespace

void Random::seed(uint64_t s) { gen().reseed(s); }

uint64_t Random::next() { return gen().next(); }

int32_t Random::range(int32_t lo, int32_t hi) {
    if (hi <= lo) return lo;
    // Widened first, because hi - lo can overflow 32 bits. With lo = -2 and hi = 3, span is 5, and
    // a remainder of 4 gives 2.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Rejection keeps the draw exactly uniform.
    uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t r;
    do {
        r = gen().next();
    } while (r >= limit);
    return static_cast<int32_t>(lo + static_cast<int64_t>(r % span));
}

float Random::range(float lo, float hi) {
    // 24 bits over 2^24 - 1 steps: 0 and 1 are both reachable, so both bounds are.
    uint32_t bits = static_cast<uint32_t>(gen().next() >> 40);
    double u = static_cast<double>(bits) / 16777215.0;
    return static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
}

}  // namespace engine
