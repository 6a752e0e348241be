// The SDL2_mixer backend on SDL's dummy sound driver: the device runs, so channels play in
// real time, but nothing is heard.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/SoundMeasures.h"

using namespace engine;

namespace {

// Long enough to still be playing whatever the test machine's speed.
std::shared_ptr<AudioClip> tone(const std::string& name, float hz, double seconds = 30.0) {
    const int rate = 22050;
    std::vector<int16_t> s(static_cast<size_t>(rate * seconds));
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(8000 * std::sin(6.2831853 * hz * i / rate));
    return std::make_shared<AudioClip>(name, rate, std::move(s));
}

struct Mixer : ::testing::Test {
    Engine engine;
    std::unique_ptr<MixerAudioBackend> mixer;
    AudioSource* camera = nullptr;

    void open(int channels) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string why;
        mixer = MixerAudioBackend::open(&why, channels);
        ASSERT_TRUE(mixer) << why;
        setAudioBackend(mixer.get());
        camera = GameObject::create("Camera")->addComponent<AudioSource>();
    }
    void TearDown() override {
        setAudioBackend(nullptr);
        mixer.reset();
    }
    std::vector<std::string> playing() const {
        std::vector<std::string> names;
        for (auto& v : mixer->voices()) names.push_back(v.clip);
        return names;
    }
};

TEST_F(Mixer, AOneShotPlaysOverRunningMusicWithoutStoppingIt) {
    open(8);
    camera->setClip(tone("LevelMusic", 220));
    camera->setLoop(true);
    camera->setVolume(0.8f);
    camera->play();
    camera->playOneShot(tone("Doors", 440));
    camera->playOneShot(tone("Click", 880), 0.5f);
    auto v = mixer->voices();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].clip, "LevelMusic");
    EXPECT_TRUE(v[0].own);
    EXPECT_TRUE(v[0].looping);
    EXPECT_FLOAT_EQ(v[0].volume, 0.8f);
    EXPECT_FALSE(v[1].own);
    EXPECT_FLOAT_EQ(v[2].volume, 0.4f);

    // The source's volume reaches everything it plays.
    camera->setVolume(0.5f);
    v = mixer->voices();
    EXPECT_FLOAT_EQ(v[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(v[2].volume, 0.25f);

    // Stopping the source's own clip leaves the one-shots; switching it off ends them all.
    camera->stop();
    EXPECT_EQ(playing(), (std::vector<std::string>{"Doors", "Click"}));
    camera->play();
    camera->setEnabled(false);
    EXPECT_TRUE(mixer->voices().empty());
}

TEST_F(Mixer, WhenEveryChannelIsBusyTheLeastImportantSoundGivesWay) {
    open(3);
    camera->setClip(tone("MenuMusic", 220));
    camera->setLoop(true);
    camera->play();  // priority 128
    auto* fx = GameObject::create("Cell")->addComponent<AudioSource>();
    auto shot = [&](const char* name, int priority) {
        fx->setPriority(priority);
        fx->playOneShot(tone(name, 440));
    };
    shot("Bricks1", 128);
    shot("Gold2", 131);
    EXPECT_EQ(playing(), (std::vector<std::string>{"MenuMusic", "Bricks1", "Gold2"}));
    shot("Gold3", 120);  // takes the channel of the least important sound
    EXPECT_EQ(playing(), (std::vector<std::string>{"MenuMusic", "Bricks1", "Gold3"}));
    shot("Flame", 125);  // two at 128: the one-shot gives way before the music
    EXPECT_EQ(playing(), (std::vector<std::string>{"MenuMusic", "Flame", "Gold3"}));
    shot("Bomb2", 130);  // less important than everything playing: not played
    EXPECT_EQ(playing(), (std::vector<std::string>{"MenuMusic", "Flame", "Gold3"}));
    shot("Click", 128);  // as important as the music, which now gives way
    EXPECT_EQ(playing(), (std::vector<std::string>{"Click", "Flame", "Gold3"}));
}

TEST_F(Mixer, OneClipStartedManyTimesAtOnceIsHeardTwice) {
    open(16);
    auto gold = tone("Gold2", 2000);
    for (int k = 0; k < 8; ++k) GameObject::create("Gold")->addComponent<AudioSource>()->playOneShot(gold);
    camera->playOneShot(tone("Doors", 300));
    EXPECT_EQ(playing(), (std::vector<std::string>{"Gold2", "Gold2", "Doors"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    camera->playOneShot(gold);  // a moment later it is a sound of its own
    EXPECT_EQ(playing(), (std::vector<std::string>{"Gold2", "Gold2", "Doors", "Gold2"}));
}

TEST_F(Mixer, ASoundWhoseClipIsStillBeingMadeStartsWhenItIsReadyWithoutWaiting) {
    open(8);
    std::promise<void> go;
    std::shared_future<void> gate = go.get_future().share();
    auto later = [&](const char* name, double seconds) {
        const size_t frames = static_cast<size_t>(22050 * seconds);
        return std::make_shared<AudioClip>(name, 22050, frames, [gate, frames] {
            gate.wait();
            return std::vector<int16_t>(frames, 1000);
        });
    };
    auto music = later("LevelMusic", 30);
    auto doors = later("Doors", 2);
    camera->setClip(music);
    camera->setLoop(true);
    camera->play();
    camera->playOneShot(doors);
    auto* gone = GameObject::create("Gone")->addComponent<AudioSource>();
    gone->playOneShot(doors);
    EXPECT_TRUE(mixer->voices().empty()) << "nothing waited for the clips";
    EXPECT_EQ(mixer->waiting(), 3u);
    gone->setEnabled(false);  // a source switched off forgets what it waited for
    EXPECT_EQ(mixer->waiting(), 2u);
    mixer->update();
    EXPECT_TRUE(mixer->voices().empty()) << "not made yet";

    go.set_value();
    std::thread maker([&] { music->samples(), doors->samples(); });
    maker.join();
    mixer->update();
    EXPECT_EQ(playing(), (std::vector<std::string>{"LevelMusic", "Doors"}));
    EXPECT_EQ(mixer->waiting(), 0u);

    // A one-shot whose clip comes much later than it was asked for is dropped; the music is not.
    std::promise<void> go2;
    std::shared_future<void> gate2 = go2.get_future().share();
    auto slow = std::make_shared<AudioClip>("Bomb2", 22050, 100, [gate2] {
        gate2.wait();
        return std::vector<int16_t>(100, 1000);
    });
    camera->playOneShot(slow);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    go2.set_value();
    slow->samples();
    mixer->update();
    EXPECT_EQ(playing(), (std::vector<std::string>{"LevelMusic", "Doors"}));
    EXPECT_EQ(mixer->waiting(), 0u);

    // A clip prepared ahead is converted aside; a sound asked for meanwhile waits for that.
    std::promise<void> go3;
    std::shared_future<void> gate3 = go3.get_future().share();
    auto menu = std::make_shared<AudioClip>("MenuMusic", 22050, 22050 * 30, [gate3] {
        gate3.wait();
        return std::vector<int16_t>(22050 * 30, 1000);
    });
    mixer->prepare(menu);
    camera->setClip(menu);
    camera->play();
    EXPECT_EQ(playing(), (std::vector<std::string>{"Doors"}));
    go3.set_value();
    for (int k = 0; k < 300 && mixer->waiting() > 0; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        mixer->update();
    }
    // The old music's channel may still be fading out when the new one starts, so the new music
    // takes whichever channel is free: the channel order is not part of the promise.
    EXPECT_THAT(playing(), ::testing::UnorderedElementsAre("MenuMusic", "Doors"));
}

// SDL's disk driver writes what the device would play to a file, in real time: `play` runs
// with the mixer open, and what was heard comes back as interleaved stereo floats.
std::vector<float> capture(const std::function<void(AudioSource&)>& play) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("grubdelve-mix-" + std::to_string(::getpid()) + ".raw")).string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        Engine engine;
        std::string why;
        auto mixer = MixerAudioBackend::open(&why, 24);
        EXPECT_TRUE(mixer) << why;
        if (mixer) {
            setAudioBackend(mixer.get());
            play(*GameObject::create("Sounding")->addComponent<AudioSource>());
            setAudioBackend(nullptr);
        }
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<float> samples = testing_support::readFloats(file);
    std::filesystem::remove(file);
    return samples;
}

TEST(MixerOutput, AStoppedSoundFadesOutInsteadOfBreakingOff) {
    const auto samples = capture([](AudioSource& source) {
        source.setClip(tone("LevelMusic", 200));
        source.setLoop(true);
        source.play();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        source.stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    });
    size_t last = 0;
    float loudest = 0.f;
    for (size_t i = 0; i < samples.size(); ++i) {
        loudest = std::max(loudest, std::abs(samples[i]));
        if (std::abs(samples[i]) > 0.002f) last = i;
    }
    ASSERT_GT(loudest, 0.1f) << "the tone was heard";
    ASSERT_LT(last + 2 * 4410, samples.size()) << "and it stopped";
    // Its last 5 ms are well under its level: it faded.
    float end = 0.f;
    for (size_t i = last - 2 * 220; i <= last; ++i) end = std::max(end, std::abs(samples[i]));
    EXPECT_LT(end, 0.5f * loudest);
}

TEST(MixerOutput, StackedLoudSoundsAreTurnedDownSmoothlyNotClipped) {
    const auto samples = capture([](AudioSource& source) {
        // Twelve sounds near full scale at once: their sum is many times full scale.
        for (int k = 0; k < 12; ++k) {
            std::vector<int16_t> s(22050 / 2);
            for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(30000 * std::sin(6.2831853 * (200 + 37 * k) * i / 22050.0));
            source.playOneShot(std::make_shared<AudioClip>("Loud" + std::to_string(k), 22050, std::move(s)));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(900));
    });
    ASSERT_GT(samples.size(), 44100u) << "the capture holds at least half a second of stereo sound";
    float top = 0.f;
    size_t flat = 0;
    double energy = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        top = std::max(top, std::abs(samples[i]));
        energy += double(samples[i]) * samples[i];
        // Clipping holds a channel at one loud value for several samples running.
        if (i >= 4 && std::abs(samples[i]) > 0.5f && samples[i] == samples[i - 2] && samples[i] == samples[i - 4]) ++flat;
    }
    EXPECT_GT(std::sqrt(energy / double(samples.size())), 0.1) << "the sounds were heard";
    EXPECT_LE(top, 0.891f);
    EXPECT_EQ(flat, 0u) << "samples held at the ceiling, as clipping leaves them";
}

TEST(VoicePool, FreeChannelsFirstThenTheLeastImportantOldestSound) {
    struct Case {
        std::vector<VoiceState> voices;
        int priority;
        int want;
    };
    const Case cases[] = {
        {{{true, 128, 1}, {false, 128, 0}, {false, 128, 0}}, 200, 1},
        {{{true, 128, 1}, {true, 131, 2}, {true, 120, 3}}, 128, 1},
        {{{true, 129, 5}, {true, 129, 2}, {true, 120, 3}}, 129, 1},
        {{{true, 128, 1, true}, {true, 128, 2, false}}, 128, 1},
        {{{true, 120, 1}, {true, 125, 2}}, 126, -1},
        {{}, 128, -1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(chooseVoice(cases[i].voices, cases[i].priority), cases[i].want) << "case " << i;
    }
}

}  // namespace
