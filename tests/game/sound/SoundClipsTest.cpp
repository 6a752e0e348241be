// The game's own clips as a player meets them: each one sounds at once, lasts as long as what
// plays it needs, never reaches full scale, and no two effects sound alike; the music loops
// are long and join without a click.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "content/media/Sounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "game/sound/AudioController.h"
#include "tests/support/SoundMeasures.h"

using namespace testing_support;

namespace {

const std::string kCrack = "\xD0\xA1rack";

// What each clip is for, and so how long it may last (seconds).
struct Use {
    double shortest, longest;
};
const std::map<std::string, Use> kUses = {
    {"Bit", {0.1, 0.4}},        // "uh-uh": a bomb that cannot be placed
    {"Bomb", {0.5, 1.5}},       // a small bang
    {"Bomb2", {1.5, 3.0}},      // the explosion, with its tail
    {"Bricks1", {0.4, 1.2}},    // a cell crumbling
    {"Bricks2", {0.4, 1.2}},
    {"Click", {0.02, 0.08}},    // an interface click is short
    {"Cok", {0.15, 0.5}},       // a bomb set down
    {"Defeat", {1.0, 3.0}},     // the level lost
    {"Doors", {0.8, 2.0}},      // the curtain opening
    {"Enemy1", {0.3, 1.0}},     // creature calls as enemies appear
    {"Enemy2", {0.3, 1.0}},
    {"Fitil", {1.5, 2.5}},      // at least the longest fuse (1.5 s); the bang cuts it short
    {"Flame", {0.5, 1.5}},      // a lava flame
    {"Ships", {0.3, 1.0}},      // spikes
    {"Vzmax1", {0.2, 0.5}},     // a swing, heard at every dig
    {"Vzmax2", {0.2, 0.5}},
    {"Vzmax3", {0.2, 0.5}},
    {"Win", {1.0, 3.0}},        // the level won
    {kCrack, {0.15, 0.6}},      // a catch, or cracked dirt giving way
    {"Gold2", {0.2, 1.0}},      // gold appearing: many at once at a level's start
    {"Gold3", {0.3, 1.0}},      // gold taken
    {"LevelMusic", {30.0, 90.0}},
    {"MenuMusic", {30.0, 90.0}},
};

bool isMusic(const std::string& name) { return name == "LevelMusic" || name == "MenuMusic"; }

struct Made {
    std::string name;
    int rate;
    std::vector<float> samples;
};

const std::vector<Made>& made() {
    static const std::vector<Made> all = [] {
        std::vector<Made> out;
        for (auto& r : content::soundRecipes()) out.push_back({r.name, r.rate, toFloat(engine::synth::toPcm(r.make()))});
        return out;
    }();
    return all;
}

// A picture of a sound that ignores its loudness: the band levels of each quarter of it, in
// dB, relative to their mean, floored 60 dB under the loudest band.
std::vector<double> fingerprint(const Made& m) {
    std::vector<double> f;
    const size_t quarter = m.samples.size() / 4;
    for (int q = 0; q < 4; ++q) {
        auto bands = bandLevels(m.samples, m.rate, q * quarter, (q + 1) * quarter);
        f.insert(f.end(), bands.begin(), bands.end());
    }
    const double top = *std::max_element(f.begin(), f.end());
    double mean = 0;
    for (double& v : f) mean += (v = std::max(v, top - 60.0));
    mean /= double(f.size());
    for (double& v : f) v -= mean;
    return f;
}

double distance(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum / double(a.size()));
}

}  // namespace

TEST(SoundClips, EveryNameOfTheTableIsRegisteredWithItsLengthKnownBeforeItIsMade) {
    content::registerSounds();
    ASSERT_EQ(content::soundRecipes().size(), AudioController::audioPaths.size());
    for (const auto& name : AudioController::audioPaths) {
        auto clip = engine::Registry::get<engine::AudioClip>(AudioController::kResourceFolder + name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_FALSE(clip->ready()) << "registering makes nothing: a headless run never makes a clip";
        ASSERT_TRUE(kUses.count(name)) << name;
        const double seconds = clip->lengthSeconds();
        EXPECT_GE(seconds, kUses.at(name).shortest) << name;
        EXPECT_LE(seconds, kUses.at(name).longest) << name;
        EXPECT_EQ(clip->samples().size(), clip->frames()) << name;
        EXPECT_TRUE(clip->ready());
    }
    EXPECT_FALSE(engine::Registry::has<engine::AudioClip>("Audio/Crack")) << "only the Cyrillic name exists";
}

TEST(SoundClips, EachSoundsAtOnceAndStaysBelowFullScale) {
    for (const Made& m : made()) {
        SCOPED_TRACE(m.name);
        const float top = peak(m.samples);
        EXPECT_LT(top, 0.96f) << "peak " << dB(top) << " dBFS";
        EXPECT_GT(rms(m.samples), 0.01f) << "not silent";
        // The first sample a tenth as loud as the peak comes within 10 ms.
        size_t first = 0;
        while (first < m.samples.size() && std::abs(m.samples[first]) < 0.1f * top) ++first;
        EXPECT_LE(first * 1000.0 / m.rate, 10.0) << "starts after " << first * 1000.0 / m.rate << " ms";
        // It ends quietly: no click as it stops.
        if (!isMusic(m.name)) {
            EXPECT_LT(std::abs(m.samples.back()), 0.01f);
        }
    }
}

TEST(SoundClips, AreTheSameOnEveryRun) {
    for (auto& r : content::soundRecipes()) {
        if (isMusic(r.name)) continue;
        EXPECT_EQ(engine::synth::toPcm(r.make()), engine::synth::toPcm(r.make())) << r.name;
    }
}

TEST(SoundClips, NoTwoEffectsSoundAlike) {
    std::vector<std::pair<std::string, std::vector<double>>> prints;
    for (const Made& m : made()) prints.emplace_back(m.name, fingerprint(m));
    double closest = 1e9;
    std::string pair;
    for (size_t i = 0; i < prints.size(); ++i) {
        for (size_t j = i + 1; j < prints.size(); ++j) {
            const double d = distance(prints[i].second, prints[j].second);
            EXPECT_GT(d, 4.0) << prints[i].first << " and " << prints[j].first << " are " << d << " dB apart";
            if (d < closest && !isMusic(prints[i].first)) closest = d, pair = prints[i].first + " / " + prints[j].first;
        }
    }
    std::printf("the closest effects: %s, %.1f dB apart\n", pair.c_str(), closest);
}

TEST(SoundClips, TheMusicLoopsJoinWithoutAClick) {
    for (const Made& m : made()) {
        if (!isMusic(m.name)) continue;
        SCOPED_TRACE(m.name);
        const auto& s = m.samples;
        float inside = 0.f;
        for (size_t i = 1; i < s.size(); ++i) inside = std::max(inside, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), inside);
        // Around the join the music is as loud as anywhere else: no gap, no fade.
        const size_t second = static_cast<size_t>(m.rate);
        const float whole = rms(s);
        EXPECT_GT(rms(s, 0, second), 0.5f * whole);
        EXPECT_GT(rms(s, s.size() - second), 0.5f * whole);
    }
}

// The music runs under every effect at the same source volume (0.8), so the effects a player
// acts by must stand out: the loudest tenth of a second of each dig swing and of a cell breaking
// is at least 8 dB over the level music's average.
TEST(SoundClips, DigsStandOutAgainstTheLevelMusic) {
    const Made* music = nullptr;
    for (const Made& m : made())
        if (m.name == "LevelMusic") music = &m;
    ASSERT_NE(music, nullptr);
    const float under = dB(rms(music->samples));
    for (const Made& m : made()) {
        if (m.name.rfind("Vzmax", 0) != 0 && m.name.rfind("Bricks", 0) != 0) continue;
        const size_t tenth = static_cast<size_t>(m.rate / 10);
        float loudest = 0.f;
        for (size_t i = 0; i + tenth <= m.samples.size(); i += tenth / 2) loudest = std::max(loudest, rms(m.samples, i, i + tenth));
        EXPECT_GT(dB(loudest) - under, 8.f) << m.name;
    }
}

TEST(SoundClips, TheMenuMusicIsCalmerThanTheLevelMusic) {
    const Made* menu = nullptr;
    const Made* level = nullptr;
    for (const Made& m : made()) {
        if (m.name == "MenuMusic") menu = &m;
        if (m.name == "LevelMusic") level = &m;
    }
    ASSERT_TRUE(menu && level);
    // Fewer onsets a second: the energy of 20 ms slices jumps up less often.
    auto onsets = [](const Made& m) {
        const size_t slice = static_cast<size_t>(m.rate / 50);
        int count = 0;
        float previous = 0.f;
        for (size_t i = 0; i + slice <= m.samples.size(); i += slice) {
            const float r = rms(m.samples, i, i + slice);
            if (r > 1.5f * previous + 0.005f) ++count;
            previous = r;
        }
        return count / (double(m.samples.size()) / m.rate);
    };
    EXPECT_LT(onsets(*menu), onsets(*level));
    EXPECT_LT(rms(menu->samples), rms(level->samples) * 1.05f);
}

TEST(SoundClips, EachIsCentredOnSilence) {
    // A clip that leans to one side wastes headroom and thumps where it starts and stops.
    for (const Made& m : made()) {
        double sum = 0;
        for (float v : m.samples) sum += v;
        const double mean = sum / double(m.samples.size());
        EXPECT_LT(std::abs(mean), 0.005) << m.name;
    }
}
