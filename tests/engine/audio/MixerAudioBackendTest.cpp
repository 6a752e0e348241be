// The SDL2_mixer backend on SDL's dummy sound driver: the device runs, so channels play in
// real time, but nothing is heard.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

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
