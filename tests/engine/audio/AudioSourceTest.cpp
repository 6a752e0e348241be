/*
 * Checks what an audio source asks of its backend, with a null backend that records calls instead
 * of making sound. The fixture installs the backend, creates one source on an object named
 * "Camera" and clears the record, so a test counts calls from its own steps. Tests then drive the
 * source and compare its own state, such as isPlaying(), with the recorded Play, OneShot, Stop and
 * Released calls. Where the length of a clip matters, running engine frames moves time on.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

using engine::AudioCall;
using Kind = engine::AudioCall::Kind;

struct AudioSourceTest : ::testing::Test {
    engine::Engine engine;
    engine::NullAudioBackend backend;
    engine::GameObject* object = nullptr;
    engine::AudioSource* source = nullptr;
    // Half a second of silence at 1000 samples a second.
    std::shared_ptr<engine::AudioClip> music =
        std::make_shared<engine::AudioClip>("Music", 1000, std::vector<int16_t>(500));
    // 50 samples at 1000 a second last 0.05 s.
    std::shared_ptr<engine::AudioClip> click =
        std::make_shared<engine::AudioClip>("Click", 1000, std::vector<int16_t>(50));

    void SetUp() override {
        engine::setAudioBackend(&backend);
        object = engine::GameObject::create("Camera");
        source = object->addComponent<engine::AudioSource>();
        backend.clear();
    }
    // Detaches the backend while it still exists. The engine is declared first and so destroyed
    // last, with the source's object still in it after the backend has gone.
    void TearDown() override { engine::setAudioBackend(nullptr); }
};

TEST_F(AudioSourceTest, OneShotsPlayOverTheOwnClipWithoutTouchingIt) {
    source->setClip(music);
    source->setLoop(true);
    source->play();
    source->setVolume(0.8f);
    source->setPriority(130);
    source->playOneShot(click, 0.5f);

    auto shots = backend.calls(Kind::OneShot);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].source, source);
    EXPECT_EQ(shots[0].object, "Camera");
    EXPECT_EQ(shots[0].clip, "Click");
    // The source's volume times the shot's own: 0.8 * 0.5. The priority comes from the source
    // unchanged.
    EXPECT_FLOAT_EQ(shots[0].volume, 0.4f);
    EXPECT_EQ(shots[0].priority, 130);
    EXPECT_TRUE(shots[0].oneShot);
    EXPECT_EQ(source->clip(), music);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(backend.calls(Kind::Stop).empty());

    auto plays = backend.calls(Kind::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "Music");
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FALSE(plays[0].oneShot);
}

TEST_F(AudioSourceTest, AClipThatDoesNotLoopEndsAfterItsLengthInRealTime) {
    source->setClip(music);
    source->play();
    engine.setTimeScale(0.f);  // sound follows real time, not game time
    engine.runFrame(0.3);
    EXPECT_TRUE(source->isPlaying());
    // 0.6 s in all, past the clip's 0.5 s.
    engine.runFrame(0.3);
    EXPECT_FALSE(source->isPlaying());

    source->setLoop(true);
    source->play();
    // Four times the clip's length in one step; a looping clip must survive it.
    engine.runFrame(2.0);
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    // The single Stop call is from stop() just above. The clip that ran out earlier added none.
    EXPECT_EQ(backend.calls(Kind::Stop).size(), 1u);
    source->stop();
    EXPECT_EQ(backend.calls(Kind::Stop).size(), 1u) << "stopping a stopped source is no call";
}

TEST_F(AudioSourceTest, AnotherClipStopsThePlayingOne) {
    source->setClip(music);
    source->setLoop(true);
    source->play();
    // Changing the clip stops the old one and does not start the new one. The recorded Stop names
    // the old clip.
    source->setClip(click);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(backend.calls(Kind::Stop).size(), 1u);
    EXPECT_EQ(backend.calls(Kind::Stop)[0].clip, "Music");
}

TEST_F(AudioSourceTest, SettingsAreClampedToTheirRanges) {
    struct Case {
        float volume;
        int priority;
        float wantVolume;
        int wantPriority;
    };
    // Volume is held to 0 to 1 and priority to 0 to 256. The last case lies inside both ranges and
    // must come back unchanged.
    for (const Case& c : {Case{1.5f, 300, 1.f, 256}, Case{-1.f, -5, 0.f, 0}, Case{0.8f, 120, 0.8f, 120}}) {
        source->setVolume(c.volume);
        source->setPriority(c.priority);
        EXPECT_FLOAT_EQ(source->volume(), c.wantVolume);
        EXPECT_EQ(source->priority(), c.wantPriority);
    }
}

TEST_F(AudioSourceTest, ASwitchedOffSourceIsSilentAndReleasesItsSounds) {
    std::vector<std::string> log;
    int sink = engine::Debug::addSink([&](const std::string& l) { log.push_back(l); });
    source->setClip(music);
    source->setLoop(true);
    source->play();
    object->setActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Switching the object off is reported to the backend as Released.
    EXPECT_EQ(backend.calls(Kind::Released).size(), 1u);

    backend.clear();
    source->play();
    source->playOneShot(click);
    EXPECT_TRUE(backend.calls(Kind::Play).empty());
    EXPECT_TRUE(backend.calls(Kind::OneShot).empty());
    // One line for each of the two refused calls. The sink was added before the first play(), so
    // this also shows that the earlier steps logged nothing.
    EXPECT_EQ(log.size(), 2u);
    // The sink refers to the local log, so it has to go before the test returns.
    engine::Debug::removeSink(sink);
}

TEST_F(AudioSourceTest, DestroyingTheObjectReleasesItsSoundsOnce) {
    source->setClip(music);
    source->play();
    engine::destroy(object);
    // The frame lets the destruction take effect. At 1/60 s it is far shorter than the 0.5 s clip,
    // so the sound has not ended by itself.
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(backend.calls(Kind::Released).size(), 1u);
}

}  // namespace
