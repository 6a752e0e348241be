// What the window game really plays, captured by SDL's disk audio driver while a script digs,
// places a bomb and lets it bang: the level music runs from the start under every effect, the
// effects stand out of it when the game plays them, and nothing clips.
//
// The same script run headless tells when each sound was played. The capture is compared
// with the level music clip itself: found at its lag, scaled, and taken away, what is left are
// the effects.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "content/media/Sounds.h"
#include "tests/app/TraceReader.h"
#include "tests/render/GameRun.h"
#include "tests/support/SoundMeasures.h"
#include "tests/support/TempDir.h"

using namespace testing_support;

namespace {

const std::string kLevels = std::string(GRUBDELVE_SOURCE_DIR) + "/tests/fixtures/levels/player";
constexpr int kRate = 11025;  // the comparison's rate: a quarter of the device's

// Walk to the hidden pickup, dig it free, take it, set the bomb down, walk away, wait for it.
const char* kScript =
    "0.20 axis Horizontal 1\n"
    "3.20 axis Horizontal 0\n"
    "3.30 click Canvas/PlayButtoms/Kopai\n"
    "3.80 axis Horizontal 1\n"
    "4.40 axis Horizontal 0\n"
    "4.60 click Canvas/PlayButtoms/BombButton\n"
    "5.10 axis Horizontal -1\n"
    "8.00 quit\n";

// The real time of the first trace event of kind `ev` whose name starts with `name`.
double firstTime(const std::string& trace, const std::string& ev, const std::string& name) {
    for (const scenario::Event& e : scenario::readTrace(trace))
        if (e.ev == ev && e.text("name").starts_with(name)) return e.rt;
    return -1.0;
}

// Box-averages `factor` samples into one: a rough low-pass that both the capture and the clip
// go through, so the device's resampling does not count as a difference.
std::vector<float> shrink(const std::vector<float>& s, size_t factor) {
    std::vector<float> out(s.size() / factor);
    for (size_t i = 0; i < out.size(); ++i) {
        float sum = 0.f;
        for (size_t k = 0; k < factor; ++k) sum += s[i * factor + k];
        out[i] = sum / float(factor);
    }
    return out;
}

double dot(const std::vector<float>& a, size_t ai, const std::vector<float>& b, size_t bi, size_t n) {
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += double(a[ai + i]) * b[bi + i];
    return sum;
}

size_t at(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kRate); }

}  // namespace

TEST(SoundPlayback, TheMusicRunsUnderTheDigAndTheBangAndNothingClips) {
#ifdef GRUBDELVE_ASAN
    // The capture runs on the real clock; a sanitized game keeps neither the music's timing
    // nor the script's moments, so what is heard says nothing of the game. The plain build
    // runs it.
    GTEST_SKIP() << "real-time capture in a sanitized build";
#endif
    TempDir dir;
    const std::string script = dir.path() + "/play.txt", trace = dir.path() + "/trace.jsonl",
                      capture = dir.path() + "/capture.raw";
    {
        std::ofstream(script) << kScript;
    }
    const std::string common = " --level 1 --assets " + kLevels + " --script " + script;
    ASSERT_EQ(std::system((kGame + " --headless" + common + " --data-dir " + dir.path() + "/headless --trace " + trace +
                           " > /dev/null").c_str()),
              0);
    ASSERT_EQ(std::system((kWindowRunPrefix + "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + capture + " " + kGame + common +
                           " --size 640x360 --data-dir " + dir.path() + "/window > /dev/null 2>&1")
                              .c_str()),
              0);

    const std::string events = readText(trace);
    const double music = firstTime(events, "music", "LevelMusic");
    const double dig = firstTime(events, "sound", "Vzmax");  // one of the three dig sounds
    const double bang = firstTime(events, "sound", "Bomb2");
    ASSERT_GE(music, 0.0);
    ASSERT_GT(dig, music + 3.0) << events;
    ASSERT_GT(bang, dig + 1.0) << events;

    // The capture: stereo 32-bit floats at 44.1 kHz.
    const std::vector<float> stereo = readFloats(capture);
    ASSERT_GT(stereo.size(), 2u * 44100 * 7) << "at least seven seconds were captured";

    // Nothing clips: under the limiter's ceiling, and no channel held at one loud value.
    size_t flat = 0;
    for (size_t i = 4; i < stereo.size(); ++i) {
        if (std::abs(stereo[i]) > 0.5f && stereo[i] == stereo[i - 2] && stereo[i] == stereo[i - 4]) ++flat;
    }
    EXPECT_LE(peak(stereo), 0.891f);
    EXPECT_EQ(flat, 0u);

    std::vector<float> mono(stereo.size() / 2);
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
    const std::vector<float> heard = shrink(mono, 4);
    std::vector<float> clip;
    for (auto& r : content::soundRecipes()) {
        if (r.name == "LevelMusic") clip = shrink(toFloat(content::synth::toPcm(r.make())), 2);
    }
    ASSERT_FALSE(clip.empty());

    // The script runs on real time from the game's start, the music from the first frame,
    // which in a window comes once the window is open, up to a second later than headless.
    // So after the music's start the script's moments come up to a second early.
    const double early = 1.0;

    // Where the music starts in the capture: the best match of a stretch where only the music
    // plays (after the curtain, before the dig).
    const size_t from = at(1.5), length = at(dig - music - early) - from;
    size_t lag = 0;
    double best = -1.0;
    const double clipEnergy = dot(clip, from, clip, from, length);
    for (size_t l = 0; l < at(3.0) && from + l + length < heard.size(); ++l) {
        const double e = dot(heard, from + l, heard, from + l, length);
        const double c = dot(heard, from + l, clip, from, length) / std::sqrt(e * clipEnergy + 1e-12);
        if (c > best) best = c, lag = l;
    }
    EXPECT_GT(best, 0.9) << "the capture is the level music, found " << double(lag) / kRate << " s in";
    const double gain = dot(heard, from + lag, clip, from, length) / clipEnergy;
    EXPECT_GT(gain, 0.5) << "the music plays at about its volume";

    // The music runs under everything: in every half second its share of the capture keeps
    // near its level, the effects and the limiter notwithstanding.
    const size_t half = at(0.5);
    const size_t end = std::min(heard.size() - lag - at(0.3), at(7.5 - music));  // short of the quit
    for (size_t w = at(0.3); w + half <= end; w += half) {
        const double g = dot(heard, w + lag, clip, w, half) / dot(clip, w, clip, w, half);
        EXPECT_GT(g, 0.6 * gain) << "at " << double(w) / kRate << " s of music";
        EXPECT_LT(g, 1.4 * gain) << "at " << double(w) / kRate << " s of music";
    }

    // Take the music away; what is left are the effects, heard when the game played them.
    std::vector<float> effects(end);
    for (size_t i = 0; i < end; ++i) effects[i] = heard[i + lag] - static_cast<float>(gain) * clip[i];
    const float quiet = rms(effects, from, from + length);
    EXPECT_LT(quiet, 0.3f * rms(clip, from, from + length) * static_cast<float>(gain)) << "only the music plays";
    // The loudest 10 ms between `a` and `b` seconds of music, and when the sound got to a
    // third of that.
    auto loudest = [&](double a, double b) {
        const size_t step = at(0.01);
        std::vector<float> levels;
        for (size_t i = at(a); i + step <= std::min(end, at(b)); i += step) levels.push_back(rms(effects, i, i + step));
        const float top = levels.empty() ? 0.f : *std::max_element(levels.begin(), levels.end());
        size_t k = 0;
        while (k < levels.size() && levels[k] < top / 3) ++k;
        return std::make_pair(top, a + 0.01 * double(k));
    };
    const auto [digLevel, digWhen] = loudest(dig - music - early, dig - music + 0.2);
    // The bang follows the dig as the headless run says: a frame's time for the bomb's
    // placing, the fuse's 0.9 s of game time.
    const auto [bangLevel, bangWhen] = loudest(digWhen + (bang - dig) - 0.3, digWhen + (bang - dig) + 0.3);
    EXPECT_GT(digLevel, 5.f * quiet) << "the dig is heard over the music";
    EXPECT_GT(bangLevel, 5.f * quiet) << "the bang is heard over the music";
    EXPECT_GT(bangLevel, digLevel) << "the bang is the loudest";
    EXPECT_LE(digWhen, dig - music + 0.1);
    EXPECT_GE(digWhen, dig - music - early + 0.05) << "the dig, not what came before";
    EXPECT_NEAR(bangWhen - digWhen, bang - dig, 0.15) << "from the dig to the bang";
    std::printf("music at %.3f s of the capture (match %.3f, level %.2f); dig %.2f s (%.1f x the rest), bang %.2f s (%.1f x)\n",
                double(lag) / kRate, best, gain, digWhen, digLevel / quiet, bangWhen, bangLevel / quiet);
}
