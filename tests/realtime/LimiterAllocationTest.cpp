// The limiter runs on the sound device's thread, in the mixer's callback, where taking memory
// can stall the device (the allocator may lock, or ask the system for pages): it takes none
// while it works, and what it lets out is, sample for sample, what it always let out.
//
// This executable counts every operator new (see below), so it holds only tests of code that
// runs on the sound device's thread.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "engine/audio/Limiter.h"

namespace {

std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

void* take(std::size_t n) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t n) { return take(n); }
void* operator new[](std::size_t n) { return take(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::Limiter;

constexpr int kRate = 44100;

// Stereo frames that work the limiter hard: loud noise, a loud tone that decays below the
// ceiling, and a slow swell from silence to far over it and back.
std::vector<float> stressSignal() {
    std::vector<float> s;
    uint32_t seed = 12345;
    auto noise = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 8388608.f - 1.f;
    };
    auto frame = [&s](float l, float r) {
        s.push_back(l);
        s.push_back(r);
    };
    for (int i = 0; i < kRate / 2; ++i) {
        // Drawn one after the other, right channel first: two draws in one call's arguments
        // would come in whatever order the compiler chose, and the signal with them.
        const float right = 1.6f * noise();
        frame(1.6f * noise(), right);
    }
    for (int i = 0; i < kRate; ++i) {
        const float a = 6.f * std::exp(-4.f * i / kRate) * std::sin(6.2831853f * 220.f * i / kRate);
        frame(a, -0.7f * a);
    }
    for (int i = 0; i < kRate; ++i) {
        const float swell = 3.f * std::sin(3.14159265f * i / kRate);
        frame(swell * std::sin(6.2831853f * 330.f * i / kRate), swell * noise());
    }
    return s;
}

// The limiter's output for `in`, fed in blocks of `block` frames.
std::vector<float> limited(std::vector<float> in, size_t block) {
    Limiter l(kRate, 2);
    const size_t frames = in.size() / 2;
    for (size_t f = 0; f < frames; f += block) l.process(in.data() + 2 * f, std::min(block, frames - f));
    return in;
}

// FNV-1a over the samples' bits.
uint64_t fingerprint(const std::vector<float>& s) {
    uint64_t h = 1469598103934665603ull;
    for (float x : s) {
        uint32_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        for (int b = 0; b < 4; ++b) {
            h ^= (bits >> (8 * b)) & 0xFFu;
            h *= 1099511628211ull;
        }
    }
    return h;
}

TEST(LimiterOnTheDeviceThread, TakesNoMemoryWhileItWorks) {
    std::vector<float> in = stressSignal();
    Limiter l(kRate, 2);
    // Device buffers of the size the mixer asks for, well over the look-ahead many times.
    const size_t block = 1024;
    gAllocations = 0;
    gCounting = true;
    for (size_t f = 0; f + block <= in.size() / 2; f += block) l.process(in.data() + 2 * f, block);
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
}

TEST(LimiterOnTheDeviceThread, LetsOutWhatItAlwaysDidWhateverTheBufferSize) {
    const std::vector<float> in = stressSignal();
    const std::vector<float> out = limited(in, 1024);
    EXPECT_EQ(fingerprint(out), 0x8f44c007d8272c7cull) << std::hex << fingerprint(out);
    for (size_t block : {1u, 95u, 96u, 97u, 4096u}) EXPECT_EQ(limited(in, block), out) << block;
    float top = 0.f;
    for (float x : out) top = std::max(top, std::abs(x));
    EXPECT_LE(top, 0.89f);
}

}  // namespace
