/*
 * Drives an AudioSource on an object in a running engine and checks both the source's own state
 * and the calls it left with a recording backend. The fixture installs that backend before the
 * source exists, and the tests then filter its record by kind of call to count plays, one-shots,
 * stops and releases. Time passes only through runFrame, so the end of a clip is reached by
 * stepping frames rather than by waiting. The listener tests at the end need no backend: they
 * check the left and right gains as plain arithmetic, and which listener is current as objects
 * switch on and off.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

using engine::AudioCall;
using Kind = engine::AudioCall::Kind;

struct AudioSourceTest : ::testing::Test {
    // Declared first, so destroyed last: the backend is already gone by the time the engine is
    // torn down.
    engine::Engine engine;
    engine::NullAudioBackend backend;
    engine::GameObject* object = nullptr;
    engine::AudioSource* source = nullptr;
    // Half a second of silence at 1000 samples a second.
    std::shared_ptr<engine::AudioClip> music =
        std::make_shared<engine::AudioClip>("Music", 1000, std::vector<int16_t>(500));
    std::shared_ptr<engine::AudioClip> click =
        std::make_shared<engine::AudioClip>("Click", 1000, std::vector<int16_t>(50));

    void SetUp() override {
        engine::setAudioBackend(&backend);
        object = engine::GameObject::create("Camera");
        source = object->addComponent<engine::AudioSource>();
        // Drops whatever creating the source may have recorded, so the exact call counts in the
        // tests cover only their own actions.
        backend.clear();
    }
    // Runs before the members are destroyed, so the global backend pointer never outlives the
    // backend it points to.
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
    // The shot's own scale times the source's volume: 0.5 * 0.8 = 0.4.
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
    // The clip lasts 500 / 1000 = 0.5 s: after 0.3 s it still plays, after 0.6 s it has ended.
    engine.runFrame(0.3);
    EXPECT_TRUE(source->isPlaying());
    engine.runFrame(0.3);
    EXPECT_FALSE(source->isPlaying());

    source->setLoop(true);
    source->play();
    engine.runFrame(2.0);
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend.calls(Kind::Stop).size(), 1u);
    source->stop();
    EXPECT_EQ(backend.calls(Kind::Stop).size(), 1u) << "stopping a stopped source is no call";
}

TEST_F(AudioSourceTest, AnotherClipStopsThePlayingOne) {
    source->setClip(music);
    source->setLoop(true);
    source->play();
    // The stop call must name the old clip, so the source has to report it before taking the new
    // one.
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
    // Above, below and inside the ranges, which are 0 to 1 for volume and 0 to 256 for priority.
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
    EXPECT_EQ(backend.calls(Kind::Released).size(), 1u);

    backend.clear();
    source->play();
    source->playOneShot(click);
    EXPECT_TRUE(backend.calls(Kind::Play).empty());
    EXPECT_TRUE(backend.calls(Kind::OneShot).empty());
    // One line for each of the two refused calls; switching the object off logs nothing.
    EXPECT_EQ(log.size(), 2u);
    // The sink holds a reference to the local log, so it must go before the test returns.
    engine::Debug::removeSink(sink);
}

TEST_F(AudioSourceTest, DestroyingTheObjectReleasesItsSoundsOnce) {
    source->setClip(music);
    source->play();
    engine::destroy(object);
    // destroy() is deferred to the end of a frame, so a frame has to run. At 1/60 s it is far
    // shorter than the clip, which is therefore still playing when its object goes.
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(backend.calls(Kind::Released).size(), 1u);
}

}  // namespace

namespace {

// Left and right by where a sound happens from the listener: the middle untouched on both
// sides, the far side kept down to 30 percent at the listener's width and beyond.
TEST(AudioListener, ASoundIsHeardMoreFromItsSide) {
    using engine::AudioListener;
    // A positive offset lies to the right and lowers the left gain. The far side gets 1 - 0.7 *
    // min(|offset| / width, 1): at 4.5 of 9 that is 1 - 0.35 = 0.65, at -2.25 it is 1 - 0.175 =
    // 0.825, and 30 is held at 0.3.
    struct Case {
        float offset, left, right;
    } cases[] = {{0.f, 1.f, 1.f}, {9.f, 0.3f, 1.f}, {-9.f, 1.f, 0.3f}, {4.5f, 0.65f, 1.f}, {30.f, 0.3f, 1.f}, {-2.25f, 1.f, 0.825f}};
    for (const Case& c : cases) {
        const engine::StereoGains g = AudioListener::gainsFor(c.offset, 9.f);
        EXPECT_NEAR(g.left, c.left, 1e-5f) << c.offset;
        EXPECT_NEAR(g.right, c.right, 1e-5f) << c.offset;
    }
    // A width of zero gives no scale to measure the offset against, so both sides stay at full
    // gain.
    const engine::StereoGains none = AudioListener::gainsFor(5.f, 0.f);
    EXPECT_EQ(none.left, 1.f);
    EXPECT_EQ(none.right, 1.f);
}

TEST(AudioListener, TheLatestListenerSwitchedOnIsTheOneHeardFrom) {
    engine::Engine engine;
    EXPECT_EQ(engine::AudioListener::current(), nullptr);
    auto* first = engine::GameObject::create("Menu Camera")->addComponent<engine::AudioListener>();
    auto* second = engine::GameObject::create("Level Camera")->addComponent<engine::AudioListener>();
    EXPECT_EQ(engine::AudioListener::current(), second);
    // Switching off the current listener falls back to the earlier one that is still on, rather
    // than to none.
    second->gameObject()->setActive(false);
    EXPECT_EQ(engine::AudioListener::current(), first);
}

}  // namespace
