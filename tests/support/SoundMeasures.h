#pragma once
// Measuring sound in tests: levels, onsets and band spectra of mono float samples.

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <fstream>
#include <string>
#include <numbers>
#include <vector>

namespace testing_support {

// The raw 32-bit float samples of a file, as SDL's disk audio driver writes them.
inline std::vector<float> readFloats(const std::string& path) {
    std::vector<float> samples;
    std::ifstream raw(path, std::ios::binary);
    float v;
    while (raw.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
    return samples;
}

inline std::vector<float> toFloat(const std::vector<int16_t>& s) {
    std::vector<float> out(s.size());
    for (size_t i = 0; i < s.size(); ++i) out[i] = s[i] / 32768.f;
    return out;
}

inline float peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float m = 0.f;
    for (size_t i = from; i < std::min(to, s.size()); ++i) m = std::max(m, std::abs(s[i]));
    return m;
}

inline float rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    if (to <= from) return 0.f;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / double(to - from)));
}

inline float dB(float x) { return 20.f * std::log10(std::max(x, 1e-9f)); }

// In-place radix-2 FFT; the size must be a power of two.
inline void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * std::numbers::pi / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> u(1.0);
            for (size_t k = 0; k < len / 2; ++k) {
                auto x = a[i + k], y = a[i + k + len / 2] * u;
                a[i + k] = x + y;
                a[i + k + len / 2] = x - y;
                u *= w;
            }
        }
    }
}

// The mean power of samples [from, to) in `bands` log-spaced bands from 60 Hz to 11 kHz, in
// dB, from Hann-windowed 1024-point frames half overlapping.
inline std::vector<double> bandLevels(const std::vector<float>& s, int rate, size_t from, size_t to, int bands = 24) {
    constexpr size_t kFrame = 1024;
    std::vector<double> power(static_cast<size_t>(bands), 1e-12);
    to = std::min(to, s.size());
    for (size_t start = from; start < to; start += kFrame / 2) {
        std::vector<std::complex<double>> a(kFrame);
        for (size_t i = 0; i < kFrame; ++i) {
            const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / kFrame);
            a[i] = start + i < to ? w * s[start + i] : 0.0;
        }
        fft(a);
        for (size_t k = 1; k < kFrame / 2; ++k) {
            const double hz = double(k) * rate / kFrame;
            if (hz < 60.0 || hz >= 11000.0) continue;
            const int band = static_cast<int>(bands * std::log(hz / 60.0) / std::log(11000.0 / 60.0));
            power[static_cast<size_t>(band)] += std::norm(a[k]);
        }
    }
    for (double& p : power) p = 10.0 * std::log10(p);
    return power;
}

}  // namespace testing_support
