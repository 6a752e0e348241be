// The game's sound effects, each made from noise, oscillators and filters with a fixed seed.
// Every recipe renders into a buffer of its own length and ends by setting its peak, which
// stays below full scale so a clip played at volume 1 never clips by itself.

#include <algorithm>
#include <cmath>

#include "content/media/SoundRecipes.h"

namespace content {
namespace {

using namespace engine::synth;

constexpr int kRate = 44100;

Buffer silence(double seconds) { return Buffer(static_cast<size_t>(seconds * kRate), 0.f); }
double at(size_t i) { return static_cast<double>(i) / kRate; }
size_t index(double t) { return static_cast<size_t>(std::max(0.0, t) * kRate); }

// Adds a short burst of band-passed noise: one grain of earth, a spark, a snap.
void grain(Buffer& b, Rng& rng, double start, double t60, float hz, float q, float gain, bool high = false) {
    Svf f;
    const size_t from = index(start), to = std::min(b.size(), index(start + t60));
    for (size_t i = from; i < to; ++i) {
        double t = at(i - from);
        auto o = f.step(rng.noise(), hz, q, kRate);
        b[i] += gain * hit(t, 0.0005, t60) * (high ? o.high : o.band);
    }
}

// Adds a low, falling sine: the body of a thud, a boom or a blow.
void thump(Buffer& b, double start, float hz, float drop, double dropTime, double t60, float gain) {
    double phase = 0;
    const size_t from = index(start), to = std::min(b.size(), index(start + t60));
    for (size_t i = from; i < to; ++i) {
        double t = at(i - from);
        phase += (hz * (1.0 + drop * fastExp(-t / dropTime))) / kRate;
        b[i] += gain * hit(t, 0.001, t60) * sine(phase);
    }
}

// Adds ringing partials (frequency ratios to `hz`, their levels and decay times): metal, glass, bells.
void ring(Buffer& b, double start, float hz, const std::vector<float>& ratios, const std::vector<float>& levels,
          const std::vector<float>& t60s, float gain, double attack = 0.0005) {
    for (size_t k = 0; k < ratios.size(); ++k) {
        const double f = hz * ratios[k];
        const size_t from = index(start), to = std::min(b.size(), index(start + t60s[k]));
        for (size_t i = from; i < to; ++i) {
            double t = at(i - from);
            b[i] += gain * levels[k] * hit(t, attack, t60s[k]) * sine(f * t);
        }
    }
}

Buffer finish(Buffer b, float peak, double fadeOut = 0.01) {
    removeDc(b, kRate);
    fadeEnds(b, kRate, 0.0005, fadeOut);
    normalize(b, peak);
    return b;
}

// A gentle two-pole low-pass over the whole buffer: earth and voices are not bright.
void darken(Buffer& b, float hz) {
    OnePole a, c;
    for (float& x : b) x = c.low(a.low(x, hz, kRate), hz, kRate);
}

// A pick's stroke, heard at the moment it strikes: a short swish of air that sweeps up and
// down, then the blade biting into earth.
struct Swing {
    uint64_t seed;
    double whoosh;        // seconds of air
    float lowHz, highHz;  // the sweep
    float thudHz;
    float grit;   // crumbs that follow the bite
    float chink;  // a pebble struck
};

Buffer swing(const Swing& s, double seconds) {
    Rng rng(s.seed);
    const double thudAt = s.whoosh * 0.9;
    Buffer b = silence(seconds);
    Svf air;
    for (size_t i = 0; i < index(s.whoosh); ++i) {
        double t = at(i), u = t / s.whoosh;
        float shape = static_cast<float>(std::sin(std::numbers::pi * u));
        float hz = s.lowHz + (s.highHz - s.lowHz) * shape * shape;
        float env = std::min(1.f, static_cast<float>(t / 0.003)) * (0.5f + 0.5f * shape);
        b[i] += 0.9f * env * air.step(rng.noise(), hz, 1.4f, kRate).band;
    }
    thump(b, thudAt, s.thudHz, 1.2f, 0.012, 0.16, 0.8f);
    grain(b, rng, thudAt, 0.05, 700.f, 0.8f, 0.9f);
    for (int k = 0; k < 14; ++k) {
        double t = thudAt + 0.005 + 0.14 * rng.uniform() * rng.uniform();
        grain(b, rng, t, 0.006 + 0.012 * rng.uniform(), rng.range(500.f, 2600.f), 2.f, s.grit * rng.range(0.2f, 0.6f));
    }
    darken(b, 5000.f);  // moving air and earth, not hiss
    if (s.chink > 0) ring(b, thudAt, 3150.f, {1.f, 1.58f, 2.3f}, {1.f, 0.5f, 0.3f}, {0.09f, 0.06f, 0.04f}, s.chink);
    return finish(std::move(b), 0.8f, 0.03);
}

// Earth crumbling: a falling cloud of grains and a few heavier clods over a low rumble.
Buffer crumble(uint64_t seed, double seconds, int grains, int clods, float lowest, double secondFall) {
    Rng rng(seed);
    Buffer b = silence(seconds);
    OnePole rumbleFilter;
    float brown = 0.f;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = at(i);
        brown = 0.985f * brown + 0.05f * rng.noise();
        b[i] += 0.9f * hit(t, 0.004, seconds * 0.55) * rumbleFilter.low(brown, 260.f, kRate);
    }
    for (int k = 0; k < grains; ++k) {
        // Most grains fall early; a second, smaller fall follows.
        double u = rng.uniform();
        double t = (k % 3 == 2 ? secondFall : 0.0) + seconds * 0.6 * u * u;
        float hz = lowest * std::pow(2.f, rng.range(0.f, 3.2f));
        grain(b, rng, t, 0.006 + 0.03 * rng.uniform(), hz, 1.5f, rng.range(0.15f, 0.55f) * (1.f - 0.5f * static_cast<float>(u)));
    }
    for (int k = 0; k < clods; ++k) {
        double t = k == 0 ? 0.0 : rng.range(0.02f, static_cast<float>(seconds * 0.5));
        thump(b, t, rng.range(70.f, 130.f), 0.8f, 0.01, 0.12, k == 0 ? 0.9f : rng.range(0.3f, 0.6f));
        grain(b, rng, t, 0.04, rng.range(300.f, 600.f), 0.9f, 0.6f);
    }
    darken(b, 4500.f);
    return finish(std::move(b), 0.85f, 0.08);
}

// An explosion: a bright noise burst that darkens fast, a low boom that falls in pitch, debris
// and a rolling tail.
struct Blast {
    uint64_t seed;
    double seconds;
    float burstHz;    // the burst's starting brightness
    double burstT60;
    float boomHz, boomDrop;
    double boomT60;
    float tail;       // the rumble after
    int debris;
    float peak;
};

Buffer blast(const Blast& s) {
    Rng rng(s.seed);
    Buffer b = silence(s.seconds);
    Svf burst;
    OnePole rumbleFilter;
    float brown = 0.f;
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = at(i);
        float n = rng.noise();
        float cutoff = 350.f + s.burstHz * static_cast<float>(fastExp(-t / 0.07));
        b[i] += 0.8f * hit(t, 0.0015, s.burstT60) * burst.step(n, cutoff, 0.7f, kRate).low;
        phase += s.boomHz * (1.0 + s.boomDrop * fastExp(-t / 0.05)) / kRate;
        b[i] += soft(1.8f * hit(t, 0.003, s.boomT60) * sine(phase));
        brown = 0.995f * brown + 0.04f * n;
        float rumbleHz = 120.f + 380.f * static_cast<float>(fastExp(-t / 0.4));
        b[i] += s.tail * hit(t, 0.03, s.seconds * 0.95) * rumbleFilter.low(brown, rumbleHz, kRate) * 4.f;
    }
    for (int k = 0; k < s.debris; ++k) {
        double u = rng.uniform();
        double t = 0.05 + s.seconds * 0.45 * u * u;
        grain(b, rng, t, 0.01 + 0.03 * rng.uniform(), rng.range(400.f, 3500.f), 1.2f, rng.range(0.1f, 0.35f) * (1.f - static_cast<float>(u)));
    }
    return finish(std::move(b), s.peak, 0.15);
}

// One tone of a melodic effect: a bright brass-like voice (a filtered saw) or a hollow one (a
// filtered square), its filter opening with each note.
struct Tone {
    double start, length;
    double midi;
    float gain;
};

void voice(Buffer& b, const Tone& n, bool hollow, float bright, double vibrato, double slide = 0.0) {
    Svf f;
    double phase = 0;
    const size_t from = index(n.start), to = std::min(b.size(), index(n.start + n.length + 0.12));
    for (size_t i = from; i < to; ++i) {
        double t = at(i - from);
        double vib = 1.0 + vibrato * std::min(1.0, t / 0.25) * fastSine(5.5 * t);
        double hz = midiHz(n.midi) * vib * fastExp(-0.6931471805599453 * slide * std::max(0.0, t - n.length * 0.4) / n.length);
        double dt = hz / kRate;
        phase += dt;
        float raw = hollow ? square(phase, dt, 0.5) : saw(phase, dt);
        float env = adsr(t, n.length, 0.012, 0.15, 0.7f, 0.1);
        float cutoff = static_cast<float>(hz) * (1.5f + bright * env);
        b[i] += n.gain * env * f.step(raw, cutoff, 1.2f, kRate).low;
    }
}

// --- the effects ------------------------------------------------------------------------------

Buffer vzmax1(double seconds) { return swing({161, 0.075, 500.f, 1900.f, 78.f, 0.35f, 0.f}, seconds); }
Buffer vzmax2(double seconds) { return swing({162, 0.1, 280.f, 1100.f, 58.f, 0.8f, 0.f}, seconds); }
Buffer vzmax3(double seconds) { return swing({163, 0.055, 900.f, 3200.f, 96.f, 0.2f, 0.35f}, seconds); }

Buffer bricks1(double seconds) { return crumble(31, seconds, 90, 3, 320.f, 0.0); }
Buffer bricks2(double seconds) { return crumble(32, seconds, 140, 5, 220.f, 0.22); }

// A sharp crack: a bright snap, the brief ring of what breaks, and splinters after.
Buffer crack(double seconds) {
    Rng rng(201);
    Buffer b = silence(seconds);
    grain(b, rng, 0.0, 0.012, 3500.f, 0.7f, 2.2f, true);
    ring(b, 0.0, 1350.f, {1.f, 1.71f, 2.74f, 4.07f}, {1.f, 0.7f, 0.5f, 0.3f}, {0.14f, 0.1f, 0.07f, 0.05f}, 0.45f);
    thump(b, 0.0, 170.f, 0.6f, 0.008, 0.14, 0.9f);
    for (int k = 0; k < 10; ++k) {
        double t = 0.015 + 0.3 * rng.uniform() * rng.uniform();
        grain(b, rng, t, 0.004 + 0.006 * rng.uniform(), rng.range(1800.f, 5000.f), 1.f, rng.range(0.3f, 1.f) * float(1.0 - t * 2.5), true);
    }
    return finish(std::move(b), 0.85f, 0.05);
}

Buffer bomb2(double seconds) { return blast({301, seconds, 9000.f, 0.45, 34.f, 2.2f, 1.3, 1.f, 30, 0.93f}); }
// A smaller, drier bang: more crack, a higher boom and hardly any tail.
Buffer bomb(double seconds) { return blast({302, seconds, 6000.f, 0.18, 62.f, 1.6f, 0.45, 0.15f, 12, 0.85f}); }

// A burning fuse: bright hiss that sputters, with sparks.
Buffer fitil(double seconds) {
    Rng rng(111);
    Buffer b = silence(seconds);
    Svf hiss;
    OnePole sputter;
    for (size_t i = 0; i < b.size(); ++i) {
        float wobble = sputter.low(rng.noise(), 9.f, kRate) * 12.f;
        float level = std::clamp(0.55f + wobble, 0.15f, 1.f);
        b[i] += 0.5f * level * hiss.step(rng.noise(), 4500.f, 0.8f, kRate).band;
    }
    for (int k = 0; k < 40; ++k) {
        grain(b, rng, rng.range(0.f, 1.5f), 0.002 + 0.003 * rng.uniform(), rng.range(3000.f, 8000.f), 1.f, rng.range(0.4f, 1.f), true);
    }
    darken(b, 7000.f);  // a hiss, not a screech
    grain(b, rng, 0.0, 0.05, 1800.f, 0.8f, 0.8f);  // the "pfft" of lighting
    return finish(std::move(b), 0.4f, 0.2);
}

// A metallic clink as the bomb is set down, with a small bounce.
Buffer cok(double seconds) {
    Rng rng(121);
    Buffer b = silence(seconds);
    const std::vector<float> ratios{1.f, 2.76f, 5.4f, 8.93f}, levels{1.f, 0.55f, 0.3f, 0.15f}, t60{0.28f, 0.16f, 0.09f, 0.05f};
    ring(b, 0.0, 1870.f, ratios, levels, t60, 0.6f);
    grain(b, rng, 0.0, 0.004, 6000.f, 0.7f, 0.8f, true);
    thump(b, 0.0, 210.f, 0.5f, 0.006, 0.05, 0.4f);
    ring(b, 0.075, 1905.f, ratios, levels, {0.18f, 0.1f, 0.06f, 0.04f}, 0.25f);
    return finish(std::move(b), 0.75f, 0.04);
}

// A short, dry interface click.
Buffer click(double seconds) {
    Rng rng(131);
    Buffer b = silence(seconds);
    ring(b, 0.0, 1750.f, {1.f, 2.02f}, {1.f, 0.25f}, {0.028f, 0.015f}, 0.8f, 0.0003);
    grain(b, rng, 0.0, 0.003, 5000.f, 0.8f, 0.6f, true);
    return finish(std::move(b), 0.5f, 0.008);
}

// A heavy door or curtain: the latch, a long rumbling slide with a creak, and the thud at the end.
Buffer doors(double seconds) {
    Rng rng(141);
    Buffer b = silence(seconds);
    grain(b, rng, 0.0, 0.03, 1400.f, 1.2f, 1.f);
    thump(b, 0.0, 140.f, 0.4f, 0.01, 0.06, 0.4f);
    Svf slide, creak;
    OnePole texture;
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = at(i);
        float env = bump(t, 0.02, 1.05);
        float grainy = 0.6f + std::clamp(texture.low(rng.noise(), 14.f, kRate) * 14.f, -0.5f, 0.5f);
        b[i] += 0.7f * env * grainy * slide.step(rng.noise(), 420.f, 0.8f, kRate).low;
        phase += (150.0 + 25.0 * fastSine(1.3 * t)) / kRate;
        float creakEnv = bump(t, 0.12, 0.75);
        b[i] += 0.12f * creakEnv * creak.step(saw(phase, 150.0 / kRate), 900.f, 4.f, kRate).band;
    }
    thump(b, 0.98, 55.f, 0.8f, 0.015, 0.35, 1.f);
    grain(b, rng, 0.98, 0.06, 500.f, 0.8f, 0.8f);
    return finish(std::move(b), 0.8f, 0.05);
}

// A creature's call: a buzzing voice through two formants, its pitch following `contour`.
template <class Contour>
void call(Buffer& b, double start, double length, Contour contour, float f1, float f2, float rough, float width,
          Rng& rng) {
    Svf a, c;
    OnePole growl;
    double phase = 0.75;  // the first buzz of the voice comes at once
    const size_t from = index(start), to = std::min(b.size(), index(start + length));
    for (size_t i = from; i < to; ++i) {
        double t = at(i - from), u = t / length;
        double hz = contour(u);
        double dt = hz / kRate;
        phase += dt * (1.0 + rough * growl.low(rng.noise(), 35.f, kRate) * 6.0);
        float raw = width > 0 ? square(phase, dt, width) : saw(phase, dt);
        float env = adsr(t, length - 0.06, 0.008, 0.2, 0.75f, 0.06);
        float fa = f1 * (0.8f + 0.4f * static_cast<float>(u)), fc = f2 * (1.1f - 0.3f * static_cast<float>(u));
        b[i] += env * (a.step(raw, fa, 3.f, kRate).band + 0.6f * c.step(raw, fc, 4.f, kRate).band);
    }
}

// The bomb creature: a low, rough growl that swells and sinks, with a fizz under it.
Buffer enemy1(double seconds) {
    Rng rng(151);
    Buffer b = silence(seconds);
    call(b, 0.0, 0.7, [](double u) { return 92.0 + 46.0 * std::sin(std::numbers::pi * u) + 6.0 * fastSine(7.0 * u * 0.7); },
         520.f, 1150.f, 0.5f, 0.f, rng);
    Svf fizz;
    darken(b, 2800.f);
    for (size_t i = 0; i < b.size(); ++i) b[i] += 0.05f * bump(at(i), 0.0, 0.75) * fizz.step(rng.noise(), 5000.f, 1.f, kRate).high;
    return finish(std::move(b), 0.65f, 0.05);
}

// The walking creature: two chirping syllables, the first rising, the second falling, trilled.
Buffer enemy2(double seconds) {
    Rng rng(152);
    Buffer b = silence(seconds);
    auto trill = [](double u, double a, double z) { return (a + (z - a) * u) * (1.0 + 0.05 * fastSine(2.5 * u)); };
    call(b, 0.0, 0.17, [&](double u) { return trill(u, 420.0, 640.0); }, 1500.f, 2600.f, 0.1f, 0.3f, rng);
    call(b, 0.22, 0.32, [&](double u) { return trill(u, 600.0, 300.0); }, 1100.f, 2200.f, 0.15f, 0.3f, rng);
    return finish(std::move(b), 0.6f, 0.03);
}

// A lava flame: a roaring whoosh that flares and dies away, with a few bubbles popping.
Buffer flame(double seconds) {
    Rng rng(171);
    Buffer b = silence(seconds);
    Svf roar;
    OnePole body;
    float brown = 0.f;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = at(i);
        float n = rng.noise();
        float flare = static_cast<float>(t < 0.12 ? t / 0.12 : fastExp(-(t - 0.12) / 0.3));
        float env = std::min(1.f, static_cast<float>(t / 0.005)) * (0.25f + 0.75f * flare) * decay(t, 1.0);
        b[i] += 0.7f * env * roar.step(n, 300.f + 1700.f * flare, 0.9f, kRate).low;
        brown = 0.99f * brown + 0.05f * n;
        b[i] += 1.5f * env * body.low(brown, 160.f, kRate);
    }
    for (int k = 0; k < 4; ++k) {
        double start = 0.15 + 0.18 * k + 0.05 * rng.uniform();
        double phase = 0;
        for (size_t i = index(start); i < std::min(b.size(), index(start + 0.05)); ++i) {
            double t = at(i - index(start));
            phase += (180.0 + 500.0 * t / 0.05) / kRate;
            b[i] += 0.25f * hit(t, 0.002, 0.05) * sine(phase);
        }
    }
    return finish(std::move(b), 0.8f, 0.1);
}

// Spikes: a hissing stab and the long, beating ring of steel.
Buffer ships(double seconds) {
    Rng rng(181);
    Buffer b = silence(seconds);
    Svf stab;
    for (size_t i = 0; i < index(0.07); ++i) {
        double t = at(i);
        b[i] += 0.8f * hit(t, 0.001, 0.07) * stab.step(rng.noise(), 2000.f + 60000.f * static_cast<float>(t), 1.5f, kRate).band;
    }
    const std::vector<float> ratios{1.f, 1.006f, 1.47f, 2.09f, 2.56f, 3.39f, 4.1f};
    ring(b, 0.005, 1250.f, ratios, {0.8f, 0.6f, 0.7f, 0.6f, 0.45f, 0.35f, 0.25f},
         {0.6f, 0.6f, 0.45f, 0.35f, 0.25f, 0.2f, 0.15f}, 0.35f);
    thump(b, 0.0, 120.f, 0.7f, 0.008, 0.07, 0.5f);
    return finish(std::move(b), 0.85f, 0.06);
}

// A soft sparkle: a few high, quiet tinkles.
Buffer gold2(double seconds) {
    Rng rng(211);
    Buffer b = silence(seconds);
    const int scale[] = {96, 98, 100, 103, 105, 108};
    for (int k = 0; k < 6; ++k) {
        double t = k == 0 ? 0.0 : 0.05 * k + 0.03 * rng.uniform();
        double hz = midiHz(scale[(k * 4 + static_cast<int>(rng.uniform() * 3)) % 6]) * 0.5;
        ring(b, t, static_cast<float>(hz), {1.f, 2.76f}, {1.f, 0.18f}, {0.3f, 0.1f}, 0.5f * (1.f - 0.1f * k), 0.003);
    }
    return finish(std::move(b), 0.35f, 0.05);
}

// A bright pick-up chime: two quick rising bell tones, the second ringing on.
Buffer gold3(double seconds) {
    Buffer b = silence(seconds);
    const std::vector<float> ratios{1.f, 2.f, 3.f, 4.17f}, levels{1.f, 0.4f, 0.2f, 0.12f};
    ring(b, 0.0, static_cast<float>(midiHz(83)), ratios, levels, {0.12f, 0.08f, 0.05f, 0.04f}, 0.7f, 0.001);
    ring(b, 0.075, static_cast<float>(midiHz(88)), ratios, levels, {0.55f, 0.35f, 0.2f, 0.1f}, 0.8f, 0.001);
    return finish(std::move(b), 0.7f, 0.05);
}

// A short fanfare: a rising arpeggio to a held major chord, a cymbal at the top.
Buffer win(double seconds) {
    Rng rng(191);
    Buffer b = silence(seconds);
    const Tone tones[] = {{0.0, 0.11, 67, 0.5f}, {0.13, 0.11, 72, 0.5f}, {0.26, 0.11, 76, 0.5f},
                          {0.39, 0.28, 79, 0.55f}, {0.7, 0.11, 76, 0.45f}, {0.83, 0.95, 84, 0.55f},
                          {0.83, 0.95, 76, 0.3f}, {0.83, 0.95, 72, 0.3f}, {0.83, 0.95, 60, 0.35f}};
    for (const Tone& t : tones) voice(b, t, false, 5.f, 0.006);
    grain(b, rng, 0.83, 0.9, 7000.f, 0.6f, 0.25f, true);
    thump(b, 0.83, 70.f, 0.5f, 0.02, 0.5, 0.4f);
    return finish(std::move(b), 0.6f, 0.12);
}

// A falling phrase: three muted steps down and a long last note that droops.
Buffer defeat(double seconds) {
    Buffer b = silence(seconds);
    const Tone tones[] = {{0.0, 0.28, 67, 0.6f}, {0.33, 0.28, 66, 0.6f}, {0.66, 0.28, 65, 0.6f}};
    for (const Tone& t : tones) voice(b, t, true, 2.f, 0.0);
    voice(b, {0.99, 1.0, 64, 0.65f}, true, 2.f, 0.012, 0.5);
    voice(b, {0.99, 1.0, 40, 0.4f}, false, 1.f, 0.0, 0.5);
    return finish(std::move(b), 0.55f, 0.15);
}

// A blow: a dull punch of low body and a slap.
// "Uh-uh": two short low buzzes, the second lower, each with a dull knock. What cannot be
// done: a bomb with no room in front or none left.
Buffer bit(double seconds) {
    Rng rng(101);
    Buffer b = silence(seconds);
    const struct {
        double at;
        float hz;
    } notes[] = {{0.0, 220.f}, {0.1, 165.f}};
    for (const auto& n : notes) {
        ring(b, n.at, n.hz, {1.f, 2.f, 3.f, 4.f}, {1.f, 0.55f, 0.3f, 0.15f}, {0.085f, 0.07f, 0.055f, 0.04f}, 0.8f, 0.002);
        thump(b, n.at, n.hz * 0.5f, 0.5f, 0.01, 0.07, 0.6f);
        grain(b, rng, n.at, 0.012, 1200.f, 1.f, 0.25f);
    }
    return finish(std::move(b), 0.8f, 0.02);
}

SoundRecipe recipe(const char* name, double seconds, Buffer (*make)(double)) {
    return {name, kRate, static_cast<size_t>(seconds * kRate), false, [=] { return make(seconds); }};
}

}  // namespace

std::vector<SoundRecipe> effectRecipes() {
    return {recipe("Bit", 0.22, bit),         recipe("Bomb", 1.0, bomb),        recipe("Bomb2", 2.4, bomb2),
            recipe("Bricks1", 0.75, bricks1), recipe("Bricks2", 0.95, bricks2), recipe("Click", 0.045, click),
            recipe("Cok", 0.4, cok),          recipe("Defeat", 2.2, defeat),    recipe("Doors", 1.35, doors),
            recipe("Enemy1", 0.75, enemy1),   recipe("Enemy2", 0.56, enemy2),   recipe("Fitil", 1.6, fitil),
            recipe("Flame", 1.0, flame),      recipe("Ships", 0.65, ships),     recipe("Vzmax1", 0.33, vzmax1),
            recipe("Vzmax2", 0.35, vzmax2),   recipe("Vzmax3", 0.31, vzmax3),   recipe("Win", 2.0, win),
            recipe("\xD0\xA1rack", 0.42, crack), recipe("Gold2", 0.7, gold2), recipe("Gold3", 0.62, gold3)};
}

}  // namespace content
