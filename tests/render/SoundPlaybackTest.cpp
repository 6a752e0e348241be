// What the window game really plays, captured by SDL's disk audio driver while a player (real
// X events) digs, places a bomb and lets it bang: the level music runs from the start under
// every effect, the effects stand out of it when the game plays them, each from the side of the
// view it happens on, and nothing clips. Each move waits until the game shows it is ready for it
// (WindowDriver.h), so a busy machine plays the same game.
//
// The window run's own trace tells when the game played each sound, in real seconds from its
// first frame. The disk audio driver writes the device's samples as it plays them, from the
// moment the device opens, just before that first frame: a moment of the trace is that moment
// of the capture. The music is heard once its clip has been made and converted on background
// threads, which a busy machine can hold up for a second or more, so where it starts is found
// in the capture: the level music clip itself, found at its lag, scaled, and taken away; what
// is left are the effects.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/media/Sounds.h"
#include "tests/app/TraceReader.h"
#include "tests/render/GameRun.h"
#include "tests/support/SoundMeasures.h"
#include "tests/support/TempDir.h"
#include "WindowDriver.h"

using namespace testing_support;

namespace {

const std::string kLevels = std::string(GRUBDELVE_SOURCE_DIR) + "/tests/fixtures/levels/player";

constexpr int kDeviceRate = 44100;  // stereo 32-bit floats
constexpr int kRate = kDeviceRate / 4;  // the comparison's rate
constexpr double kCurtainOver = 1.75;  // its sound, asked for in the first frame, lasts 1.35 s
                                       // and starts within a quarter second or not at all

// Seconds of sound the device has written to the capture so far.
double captured(const std::string& capture) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(capture, ec);
    return ec ? 0.0 : double(bytes) / (2 * sizeof(float) * kDeviceRate);
}

// How long the capture has sounded since the first sound after the curtain (before the dig
// that is the music alone); 0 while none has come.
double heardAfterCurtain(const std::string& capture) {
    std::ifstream raw(capture, std::ios::binary);
    raw.seekg(static_cast<std::streamoff>(kCurtainOver * kDeviceRate) * 2 * sizeof(float));
    constexpr size_t kBlock = kDeviceRate / 20;  // 50 ms
    std::vector<float> block(2 * kBlock);
    for (size_t n = 0; raw.read(reinterpret_cast<char*>(block.data()), std::streamsize(block.size() * sizeof(float))); ++n) {
        if (rms(block) > 0.005f) return captured(capture) - kCurtainOver - 0.05 * double(n);
    }
    return 0.0;
}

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

TEST(SoundPlayback, TheMusicRunsUnderTheDigAndTheBangWhichComesFromItsSideAndNothingClips) {
#ifdef GRUBDELVE_ASAN
    // The capture runs on the real clock; a sanitized game keeps neither the music's timing
    // nor the script's moments, so what is heard says nothing of the game. The plain build
    // runs it.
    GTEST_SKIP() << "real-time capture in a sanitized build";
#endif
    TempDir dir;
    const std::string trace = dir.file("trace.jsonl"), recording = dir.file("recording.txt"),
                      capture = dir.file("capture.raw");
    window_driver::Child game("env " + kWindowRunPrefix + "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + capture + " " +
                              kGame + " --level 1 --assets " + kLevels + " --size 640x360 --data-dir " +
                              dir.file("window") + " --trace " + trace + " --record " + recording + " > /dev/null 2>&1");
    window_driver::WindowDriver player(trace, recording);
    // Walk right to the cell that hides a pickup and press into it.
    player.findWindow(game.pid());
    player.waitFor("music", "name", "LevelMusic");
    player.key("Right", true, "key Right down");
    player.waitFor("player", "col", 6);
    // Dig it once the music has played a second on its own: the capture is matched with the
    // music clip there.
    player.waitUntil("a second of the music alone", [&] { return heardAfterCurtain(capture) >= 1.0; });
    player.press("space", "Space");
    player.waitFor("cell", "col", 7);
    // Walk on into its place, taking the pickup (a bomb), and set the bomb down ahead.
    player.waitFor("player", "col", 7);
    player.waitFor("the pickup taken", [](const scenario::Event& e) {
        return e.ev == "sound" && e.text("name") == "Click" && e.text("object") == "Miner";
    });
    player.key("Right", false, "key Right up");
    player.press("b", "B");
    player.waitFor("bomb", "what", "placed");
    // Walk away, and let the music play on a while after the bang.
    player.key("Left", true, "key Left down");
    const auto banged = player.waitFor("bomb", "what", "bang");
    player.waitUntil("sound past the bang", [&] { return banged && captured(capture) >= banged->rt + 2.5; });
    player.key("Left", false, "key Left up");
    game.terminate();
    const int status = game.wait();
    ASSERT_EQ(player.problem(), "");
    ASSERT_EQ(status, 0);

    const std::string events = readText(trace);
    const double music = firstTime(events, "music", "LevelMusic");
    const double dig = firstTime(events, "sound", "Vzmax");  // one of the three dig sounds
    const double bang = firstTime(events, "sound", "Bomb2");
    const double quit = firstTime(events, "quit", "");
    ASSERT_GE(music, 0.0);
    ASSERT_GT(dig, music + kCurtainOver + 0.6) << events;
    ASSERT_GT(bang, dig + 1.0) << events;
    ASSERT_GT(quit, bang + 1.0) << events;

    // The capture: stereo 32-bit floats at 44.1 kHz.
    const std::vector<float> stereo = readFloats(capture);
    ASSERT_GT(double(stereo.size()), 2.0 * kDeviceRate * (bang + 2.0)) << "the capture goes on past the bang";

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
        if (r.name == "LevelMusic") clip = shrink(toFloat(engine::synth::toPcm(r.make())), 2);
    }
    ASSERT_FALSE(clip.empty());

    // Where the music starts in the capture: the best match over a stretch where only the
    // music plays, after the curtain and before the dig. Music that starts late shortens the
    // stretch; half a second of it is still a sure match.
    const size_t curtainOver = at(kCurtainOver), digAt = at(dig), beforeDig = at(dig - 0.1);
    size_t lag = 0, from = 0, length = 0;
    double best = -1.0;
    ASSERT_LE(beforeDig, heard.size());
    for (size_t l = 0; std::max(curtainOver, l) + at(0.5) <= beforeDig; ++l) {
        const size_t a = std::max(curtainOver, l), n = beforeDig - a;
        const double e = dot(heard, a, heard, a, n), ce = dot(clip, a - l, clip, a - l, n);
        const double c = dot(heard, a, clip, a - l, n) / std::sqrt(e * ce + 1e-12);
        if (c > best) best = c, lag = l, from = a - l, length = n;
    }
    EXPECT_GT(best, 0.9) << "the capture is the level music, found " << double(lag) / kRate << " s in";
    const double clipEnergy = dot(clip, from, clip, from, length);
    const double gain = dot(heard, from + lag, clip, from, length) / clipEnergy;
    EXPECT_GT(gain, 0.5) << "the music plays at about its volume";

    // The music runs under everything: in every half second its share of the capture keeps
    // near its level, the effects and the limiter notwithstanding.
    const size_t half = at(0.5);
    const size_t end = std::min(heard.size() - lag - at(0.3), at(quit - 0.5) - lag);  // short of the quit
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
    // The dig, in seconds of music, where the trace puts it: the loudest sound from a little
    // before to a little after. The device plays a sound from its next buffer (23 ms). Its
    // capture began when it opened, a moment before the first frame, and ends when it closes,
    // a moment after the last: a capture longer than the run bounds how much later than the
    // trace's time a sound can come. A device starved of the processor falls behind the clock
    // for good: a capture shorter than the run bounds how much earlier.
    const double digHere = double(digAt - lag) / kRate;
    const double capturedSeconds = double(stereo.size()) / 2 / kDeviceRate;
    const double late = std::max(0.0, capturedSeconds - quit), early = std::max(0.0, quit - capturedSeconds);
    const auto [digLevel, digWhen] = loudest(digHere - early - 0.3, digHere + late + 0.2);
    // The bang follows the dig as the trace says.
    const auto [bangLevel, bangWhen] = loudest(digWhen + (bang - dig) - 0.3, digWhen + (bang - dig) + 0.3);
    EXPECT_GT(digLevel, 5.f * quiet) << "the dig is heard over the music";
    EXPECT_GT(bangLevel, 5.f * quiet) << "the bang is heard over the music";
    EXPECT_GT(bangLevel, digLevel) << "the bang is the loudest";
    EXPECT_LE(digWhen, digHere + late + 0.1);
    EXPECT_GE(digWhen, digHere - early - 0.25) << "the dig, not what came before";
    EXPECT_NEAR(bangWhen - digWhen, bang - dig, 0.15) << "from the dig to the bang";

    // Left and right: the music, on the camera, is in the middle; the bomb went off to the right
    // of the view's middle (the level is shown centred, and the bomb lies in its right part), so
    // its bang is heard more from the right.
    auto channelRms = [&](int channel, double a, double b) {
        double sum = 0;
        size_t n = 0;
        for (size_t i = static_cast<size_t>(std::max(0.0, a) * 44100); i < static_cast<size_t>(b * 44100) && 2 * i + 1 < stereo.size(); ++i) {
            const double v = stereo[2 * i + static_cast<size_t>(channel)];
            sum += v * v;
            ++n;
        }
        return std::sqrt(sum / double(std::max<size_t>(1, n)));
    };
    const double musicAt = double(lag) / kRate;  // the capture's time of the music's start
    const double onlyMusicA = musicAt + 1.5, onlyMusicB = musicAt + digHere - early - 0.3;
    EXPECT_NEAR(channelRms(0, onlyMusicA, onlyMusicB) / channelRms(1, onlyMusicA, onlyMusicB), 1.0, 0.02) << "the music in the middle";
    const double bangA = musicAt + bangWhen, bangB = bangA + 0.25;
    EXPECT_GT(channelRms(1, bangA, bangB), 1.15 * channelRms(0, bangA, bangB)) << "the bang to the right";
    std::printf("music at %.3f s of the capture (match %.3f, level %.2f); dig %.2f s (%.1f x the rest, %+.3f s from the "
                "trace), bang %.2f s (%.1f x, %+.3f s); %.3f s captured in a run of %.3f s\n",
                double(lag) / kRate, best, gain, digWhen, digLevel / quiet, digWhen - digHere, bangWhen,
                bangLevel / quiet, bangWhen - (double(at(bang)) - double(lag)) / kRate, capturedSeconds, quit);
}
