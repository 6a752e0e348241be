// The two music loops, written as note data and played by a few synthesized instruments.
//
// A loop is rendered on a circle: a note that rings past the loop's end goes on at its start,
// so the last sample leads into the first as any two neighbours do and the loop point cannot
// be heard. Echoes are further, quieter copies of the notes, placed on the same circle.

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>

#include "content/media/SoundRecipes.h"

namespace content {
namespace {

using namespace engine::synth;

constexpr int kRate = 22050;
constexpr double kLevelBpm = 120.0, kMenuBpm = 96.0;
constexpr double kLoopBeats = 64.0;  // sixteen bars of four
// The loops' peaks. The music plays under every effect at the same source volume, so it sits
// well below them: the level music's average is some 10 dB under a dig's swing, which stands
// out against it; the menu's is calmer still.
constexpr float kLevelPeak = 0.22f, kMenuPeak = 0.14f;

enum class Instrument { Bass, SoftBass, Lead, Flute, Pluck, Harp, Pad, Kick, SoftKick, Snare, Brush, Hat, Shaker };

struct Note {
    double beat;    // from the loop's start
    double length;  // in beats
    double midi;
    float gain;
    Instrument instrument;
};

// How long an instrument still sounds after its note is released, in seconds.
double ringOut(Instrument i) {
    switch (i) {
        case Instrument::Pluck: return 0.6;
        case Instrument::Harp: return 0.85;
        case Instrument::Pad: return 0.8;
        case Instrument::Kick: case Instrument::SoftKick: return 0.35;
        case Instrument::Snare: case Instrument::Brush: return 0.25;
        case Instrument::Hat: case Instrument::Shaker: return 0.1;
        default: return 0.15;
    }
}

// One note of an instrument, `t` seconds into it, held `hold` seconds. Each note keeps its own
// oscillator phases, filters and noise. Envelopes, filter sweeps and vibrato change slowly, so
// they are worked out every kControlFrames samples and drawn as straight lines in between.
class Voice {
public:
    Voice(const Note& n, double hold, uint64_t seed) : n_(n), hold_(hold), hz_(midiHz(n.midi)), rng_(seed) {
        to_ = control(0.0);
    }

    float next() {
        if (step_ == 0) {
            from_ = to_;
            to_ = control(static_cast<double>(frame_ + kControlFrames) / kRate);
        }
        const float k = static_cast<float>(step_) / kControlFrames;
        step_ = (step_ + 1) % kControlFrames;
        ++frame_;
        const Control c{from_.env + (to_.env - from_.env) * k, to_.cut,
                        from_.a + (to_.a - from_.a) * k, from_.b + (to_.b - from_.b) * k,
                        from_.pitch + (to_.pitch - from_.pitch) * k};
        const double dt = c.pitch / kRate;
        phase_ += dt;
        switch (n_.instrument) {
            case Instrument::Bass: {
                float raw = 0.6f * saw(phase_, dt) + 0.4f * square(phase_ * 0.5, dt * 0.5);
                return c.env * f1_.step(raw, c.cut, 1.6f, kRate).low;
            }
            case Instrument::SoftBass: return 0.9f * c.env * (triangle(phase_) + 0.25f * sine(2 * phase_));
            case Instrument::Lead: {
                // A 30% pulse averages -0.4: lifted back to centre so the melody does not
                // push the whole mix to one side with every note.
                float raw = 0.7f * (square(phase_, dt, 0.3) + 0.4f) + 0.3f * saw(phase_ * 1.003, dt);
                return c.env * f1_.step(raw, c.cut, 1.f, kRate).low;
            }
            case Instrument::Flute: {
                float breath = f1_.step(rng_.noise(), static_cast<float>(hz_ * 2), 2.f, kRate).band;
                return c.env * (sine(phase_) + 0.18f * sine(2 * phase_) + 0.08f * triangle(3 * phase_) + 0.04f * breath);
            }
            case Instrument::Pluck: {
                float raw = 0.7f * triangle(phase_) + 0.3f * saw(phase_, dt);
                return c.env * f1_.step(raw, c.cut, 1.f, kRate).low;
            }
            case Instrument::Harp: return c.env * (sine(phase_) + c.a * sine(2 * phase_) + c.b * sine(3 * phase_));
            case Instrument::Pad: {
                float raw = 0.f;
                for (int j = 0; j < 2; ++j) {
                    const double d = dt * (1.0 + 0.005 * (2 * j - 1));
                    pads_[j] += d;
                    raw += saw(pads_[j], d);
                }
                return 0.5f * c.env * f1_.step(raw, c.cut, 0.8f, kRate).low;
            }
            case Instrument::Kick: case Instrument::SoftKick: return c.env * soft(1.3f * sine(phase_));
            case Instrument::Snare: {
                float noise = f1_.step(rng_.noise(), 1900.f, 0.8f, kRate).band + 0.4f * f2_.step(rng_.noise(), 4500.f, 1.f, kRate).high;
                return c.a * sine(phase_) + c.env * noise;
            }
            case Instrument::Brush: return c.env * f1_.step(rng_.noise(), 2600.f, 0.7f, kRate).band;
            case Instrument::Hat: return c.env * f1_.step(rng_.noise(), 5000.f, 1.f, kRate).high;
            case Instrument::Shaker: return c.env * f1_.step(rng_.noise(), 4000.f, 1.f, kRate).high;
        }
        return 0.f;
    }

private:
    static constexpr int kControlFrames = 16;

    struct Control {
        float env = 0.f, cut = 1000.f, a = 0.f, b = 0.f;
        double pitch = 0.0;
    };

    Control control(double t) const {
        Control c;
        c.pitch = hz_;
        switch (n_.instrument) {
            case Instrument::Bass:
                c.env = adsr(t, hold_, 0.004, 0.2, 0.7f, 0.05);
                c.cut = 220.f + 1100.f * decay(t, 0.25);
                break;
            case Instrument::SoftBass: c.env = adsr(t, hold_, 0.02, 0.6, 0.6f, 0.12); break;
            case Instrument::Lead:
                c.pitch = hz_ * (1.0 + 0.008 * std::min(1.0, t / 0.3) * fastSine(5.5 * t));
                c.env = adsr(t, hold_, 0.01, 0.15, 0.65f, 0.08);
                c.cut = 900.f + 2600.f * c.env;
                break;
            case Instrument::Flute:
                c.pitch = hz_ * (1.0 + 0.006 * std::min(1.0, t / 0.4) * fastSine(4.8 * t));
                c.env = adsr(t, hold_, 0.08, 0.4, 0.8f, 0.25);
                break;
            case Instrument::Pluck:
                c.env = hit(t, 0.002, std::min(0.6, hold_ + 0.3));
                c.cut = 400.f + 3000.f * decay(t, 0.2);
                break;
            case Instrument::Harp:
                c.env = hit(t, 0.003, 0.95);
                c.a = 0.3f * decay(t, 0.4);
                c.b = 0.12f * decay(t, 0.2);
                break;
            case Instrument::Pad:
                c.env = adsr(t, hold_, 0.35, 1.0, 0.85f, 0.8);
                c.cut = 700.f + 300.f * c.env;
                break;
            case Instrument::Kick: case Instrument::SoftKick: {
                const bool gentle = n_.instrument == Instrument::SoftKick;
                c.pitch = 48.0 + (gentle ? 60.0 : 110.0) * fastExp(-t / 0.03);
                c.env = (gentle ? 0.8f : 1.1f) * hit(t, 0.001, gentle ? 0.28 : 0.32);
                break;
            }
            case Instrument::Snare:
                c.pitch = 185.0;
                c.a = 0.5f * decay(t, 0.08);
                c.env = 0.9f * hit(t, 0.001, 0.18);
                break;
            case Instrument::Brush: c.env = 0.6f * hit(t, 0.01, 0.22); break;
            case Instrument::Hat: c.env = 0.7f * hit(t, 0.0005, 0.05); break;
            case Instrument::Shaker: c.env = 0.4f * bump(t, 0.0, 0.09); break;
        }
        return c;
    }

    Note n_;
    double hold_;
    double hz_;
    Rng rng_;
    Svf f1_, f2_;
    Control from_, to_;
    int step_ = 0;
    size_t frame_ = 0;
    double phase_ = 0;
    double pads_[2] = {0, 0.4};
};

// A piece of music: its tempo, its length in beats, and its notes.
struct Score {
    double bpm;
    double beats;
    std::vector<Note> notes;

    void add(double beat, double length, double midi, float gain, Instrument i) { notes.push_back({beat, length, midi, gain, i}); }
    size_t frames() const { return static_cast<size_t>(std::llround(beats * 60.0 / bpm * kRate)); }
};

// The melody instruments, which the echo repeats.
bool echoed(Instrument i) { return i == Instrument::Lead || i == Instrument::Flute || i == Instrument::Pluck; }

// Plays every `stride`-th note of the score from `first` on, into `out` or, for the melody
// instruments, into `bus`, on a circle of the score's length.
void play(const Score& s, size_t first, size_t stride, Buffer& out, Buffer& bus) {
    const size_t total = out.size();
    const double secondsPerBeat = 60.0 / s.bpm;
    for (size_t k = first; k < s.notes.size(); k += stride) {
        const Note& n = s.notes[k];
        Buffer& into = echoed(n.instrument) ? bus : out;
        const double hold = n.length * secondsPerBeat;
        Voice v(n, hold, k + 1);
        const size_t start = static_cast<size_t>(std::llround(n.beat * secondsPerBeat * kRate));
        const size_t count = static_cast<size_t>((hold + ringOut(n.instrument)) * kRate);
        size_t at = start % total;
        for (size_t i = 0; i < count; ++i) {
            into[at] += n.gain * v.next();
            if (++at == total) at = 0;
        }
    }
}

// Renders the score on a circle of its own length. The melody instruments play into a bus of
// their own that `echoes` quieter repeats, `echoBeats` apart, follow round the same circle.
// Half the notes are played on a second thread.
Buffer render(const Score& s, int echoes, double echoBeats, float echoGain) {
    const size_t total = s.frames();
    const double secondsPerBeat = 60.0 / s.bpm;
    Buffer out(total, 0.f), bus(total, 0.f), out2(total, 0.f), bus2(total, 0.f);
    std::thread helper([&] { play(s, 1, 2, out2, bus2); });
    play(s, 0, 2, out, bus);
    helper.join();
    for (size_t i = 0; i < total; ++i) {
        out[i] += out2[i];
        bus[i] += bus2[i];
    }
    const size_t delay = static_cast<size_t>(std::llround(echoBeats * secondsPerBeat * kRate)) % total;
    float gain = 1.f;
    for (int e = 0; e <= echoes; ++e, gain *= echoGain) {
        const size_t shift = (delay * static_cast<size_t>(e)) % total;
        for (size_t i = 0; i < total; ++i) out[(i + shift) % total] += gain * bus[i];
    }
    // A soft ceiling for the busiest moments.
    for (float& x : out) x = soft(x * 0.9f);
    return out;
}

// Chord tones (MIDI numbers) of the chords the loops use, lowest first.
std::vector<int> chord(const std::string& name) {
    if (name == "Am") return {57, 60, 64};
    if (name == "C") return {60, 64, 67};
    if (name == "Dm") return {62, 65, 69};
    if (name == "Em") return {55, 59, 64};
    if (name == "E") return {56, 59, 64};
    if (name == "F") return {57, 60, 65};
    if (name == "G") return {55, 59, 62};
    return {60, 64, 67};
}
int root(const std::string& name) {
    if (name == "Am") return 45;
    if (name == "C") return 48;
    if (name == "Dm") return 50;
    if (name == "Em" || name == "E") return 40;
    if (name == "F") return 41;
    if (name == "G") return 43;
    return 48;
}

// A melody written bar by bar: each bar a list of (beat in the bar, length in beats, note).
struct Phrase {
    double beat, length;
    int midi;
};
void melody(Score& s, const std::vector<std::vector<Phrase>>& bars, float gain, Instrument i) {
    for (size_t bar = 0; bar < bars.size(); ++bar) {
        for (const Phrase& p : bars[bar]) s.add(bar * 4.0 + p.beat, p.length, p.midi, gain, i);
    }
}

// The level: A minor at 120 beats a minute, sixteen bars (32 s). A driving bass in eighths, a
// square-wave lead that tells a two-part tune, plucked chords, and a full drum kit.
Buffer levelMusic() {
    Score s{kLevelBpm, kLoopBeats, {}};
    const std::string chords[16] = {"Am", "F", "C", "G", "Am", "F", "G", "E",
                                    "F", "G", "Em", "Am", "Dm", "Am", "E", "E"};
    for (int bar = 0; bar < 16; ++bar) {
        const double b0 = bar * 4.0;
        const int r = root(chords[bar]);
        const int pattern[8] = {0, 0, 12, 0, 0, 12, 7, 12};
        for (int k = 0; k < 8; ++k) s.add(b0 + 0.5 * k, 0.42, r + pattern[k], k % 4 == 0 ? 0.5f : 0.38f, Instrument::Bass);
        const auto tones = chord(chords[bar]);
        if (bar < 8) {
            for (int beat = 0; beat < 4; ++beat) {
                for (int t : tones) s.add(b0 + beat + 0.5, 0.3, t, 0.07f, Instrument::Pluck);
            }
        } else {
            const int order[8] = {0, 1, 2, 1, 2, 0, 1, 2};
            for (int k = 0; k < 8; ++k) s.add(b0 + 0.5 * k, 0.4, tones[order[k]] + (k >= 4 ? 12 : 0), 0.1f, Instrument::Pluck);
        }
        // Drums: kick on one and three (and three-and in every other bar), snare on two and
        // four, hats on the eighths, a snare fill into the loop's start.
        s.add(b0, 0.1, 36, 0.8f, Instrument::Kick);
        s.add(b0 + 2, 0.1, 36, 0.75f, Instrument::Kick);
        if (bar % 2 == 1) s.add(b0 + 2.5, 0.1, 36, 0.55f, Instrument::Kick);
        s.add(b0 + 1, 0.1, 38, 0.45f, Instrument::Snare);
        if (bar == 15) {
            for (int k = 0; k < 4; ++k) s.add(b0 + 3 + 0.25 * k, 0.1, 38, 0.25f + 0.07f * k, Instrument::Snare);
        } else {
            s.add(b0 + 3, 0.1, 38, 0.45f, Instrument::Snare);
        }
        for (int k = 0; k < 8; ++k) s.add(b0 + 0.5 * k, 0.05, 42, k % 2 ? 0.22f : 0.12f, Instrument::Hat);
    }
    melody(s,
           {{{0, .5, 69}, {.5, .5, 72}, {1, 1, 76}, {2, .5, 74}, {2.5, .5, 72}, {3, 1, 76}},
            {{0, 1.5, 77}, {1.5, .5, 76}, {2, 1, 74}, {3, 1, 72}},
            {{0, .5, 76}, {.5, .5, 79}, {1, .5, 76}, {1.5, .5, 72}, {2, 1, 67}, {3, 1, 72}},
            {{0, 1.5, 74}, {1.5, .5, 71}, {2, 2, 67}},
            {{0, .5, 69}, {.5, .5, 72}, {1, 1, 76}, {2, 1, 81}, {3, .5, 79}, {3.5, .5, 76}},
            {{0, 1, 77}, {1, 1, 81}, {2, .5, 79}, {2.5, .5, 77}, {3, 1, 76}},
            {{0, .5, 74}, {.5, .5, 76}, {1, .5, 77}, {1.5, .5, 79}, {2, 1, 77}, {3, 1, 74}},
            {{0, 1, 76}, {1, 1, 71}, {2, 1, 68}, {3, 1, 71}},
            {{0, 1.5, 81}, {1.5, .5, 79}, {2, 1, 77}, {3, 1, 72}},
            {{0, .5, 71}, {.5, .5, 74}, {1, 1, 79}, {2, .5, 77}, {2.5, .5, 76}, {3, 1, 74}},
            {{0, 1.5, 76}, {1.5, .5, 79}, {2, 1, 83}, {3, 1, 79}},
            {{0, 2, 81}, {2, 1, 76}, {3, 1, 72}},
            {{0, .5, 74}, {.5, .5, 77}, {1, 1, 81}, {2, .5, 77}, {2.5, .5, 74}, {3, 1, 77}},
            {{0, .5, 76}, {.5, .5, 72}, {1, 1, 69}, {2, .5, 72}, {2.5, .5, 76}, {3, 1, 81}},
            {{0, 1.5, 80}, {1.5, .5, 76}, {2, 1, 71}, {3, 1, 74}},
            {{0, 2, 76}, {2, .5, 74}, {2.5, .5, 72}, {3, 1, 71}}},
           0.28f, Instrument::Lead);
    Buffer b = render(s, 2, 0.75, 0.3f);
    normalize(b, kLevelPeak);
    return b;
}

// The main menu: C major at 96 beats a minute, sixteen bars (40 s). A slow flute tune over
// warm held chords, a harp rolling in eighths, a soft bass and a brushed beat.
Buffer menuMusic() {
    Score s{kMenuBpm, kLoopBeats, {}};
    const std::string chords[16] = {"C", "Am", "F", "G", "C", "Em", "F", "G",
                                    "Am", "Em", "F", "C", "Dm", "G", "C", "G"};
    for (int bar = 0; bar < 16; ++bar) {
        const double b0 = bar * 4.0;
        const auto tones = chord(chords[bar]);
        for (int t : tones) s.add(b0, 3.7, t - 12, 0.16f, Instrument::Pad);
        const int order[8] = {0, 1, 2, 3, 2, 1, 0, 1};
        for (int k = 0; k < 8; ++k) {
            const int step = order[k];
            const int note = step < 3 ? tones[step] : tones[0] + 12;
            s.add(b0 + 0.5 * k, 0.5, note, k == 0 ? 0.16f : 0.11f, Instrument::Harp);
        }
        const int r = root(chords[bar]) - 12 + (root(chords[bar]) < 43 ? 12 : 0);
        s.add(b0, 1.8, r, 0.5f, Instrument::SoftBass);
        s.add(b0 + 2, 1.8, r + 7, 0.4f, Instrument::SoftBass);
        s.add(b0, 0.1, 36, 0.5f, Instrument::SoftKick);
        s.add(b0 + 2.5, 0.1, 36, 0.3f, Instrument::SoftKick);
        s.add(b0 + 2, 0.1, 38, 0.3f, Instrument::Brush);
        for (int k = 0; k < 8; ++k) s.add(b0 + 0.5 * k + 0.25, 0.05, 42, k % 2 ? 0.18f : 0.1f, Instrument::Shaker);
    }
    melody(s,
           {{{0, 2, 76}, {2, 1, 79}, {3, 1, 76}},
            {{0, 3, 72}, {3, 1, 69}},
            {{0, 1, 69}, {1, 1, 72}, {2, 2, 77}},
            {{0, 3, 74}},
            {{0, 1, 76}, {1, 1, 79}, {2, 2, 84}},
            {{0, 2, 83}, {2, 2, 79}},
            {{0, 1.5, 81}, {1.5, .5, 79}, {2, 1, 77}, {3, 1, 81}},
            {{0, 4, 79}},
            {{0, 2, 84}, {2, 1, 83}, {3, 1, 81}},
            {{0, 3, 79}, {3, 1, 76}},
            {{0, 1, 77}, {1, 1, 81}, {2, 1, 84}, {3, 1, 81}},
            {{0, 4, 79}},
            {{0, 2, 77}, {2, 1, 76}, {3, 1, 74}},
            {{0, 2, 71}, {2, 2, 74}},
            {{0, 2, 72}, {2, 1, 76}, {3, 1, 79}},
            {{0, 4, 74}}},
           0.3f, Instrument::Flute);
    Buffer b = render(s, 1, 1.5, 0.25f);
    normalize(b, kMenuPeak);
    return b;
}

SoundRecipe loop(const char* name, double bpm, Buffer (*make)()) {
    Score s{bpm, kLoopBeats, {}};
    return {name, kRate, s.frames(), true, make};
}

}  // namespace

std::vector<SoundRecipe> musicRecipes() { return {loop("MenuMusic", kMenuBpm, menuMusic), loop("LevelMusic", kLevelBpm, levelMusic)}; }

}  // namespace content
