/*
 * Steps an engine in fixed 0.02 s frames and checks what particle effects and lights report
 * between them. The fixture registers an animation system with the engine, and gtest builds it
 * anew for each test, so no effects or lists carry over. Tests build an effect at rest, adjust its
 * settings, play it, run a counted number of frames and then read its particles, its clock and its
 * state flags. The later tests look at the animation system's own lists: live effects, busy
 * effects and lights.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Light.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec3;

namespace {

// 50 frames make one second, so the 0.1 s between streamed particles is 5 frames and a 0.5 s life
// is 25.
constexpr double kFrame = 1.0 / 50.0;

struct EffectsTest : ::testing::Test {
    // Members are destroyed in reverse order, so declaring this before the engine keeps the system
    // alive until the engine is gone.
    engine::AnimationSystem animation;
    engine::Engine engine;
    EffectsTest() { engine.addSystem(&animation); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kFrame);
    }
    // A one-second burst-and-stream effect: 5 at once, then 10 a second, each living 0.5 s.
    ParticleSystem* effect(const std::string& name, GameObject* parent = nullptr) {
        // The effect is at rest until play(), so a test can still change the settings after this
        // returns.
        auto* p = GameObject::create(name, parent)->addComponent<ParticleSystem>();
        auto& s = p->settings();
        s.duration = 1.f;
        s.rateOverTime = 10.f;
        s.bursts = {{0.f, 5}};
        s.startLifetime = 0.5f;
        return p;
    }
};

TEST_F(EffectsTest, PlayEmitsForOneCycleThenTheEffectEndsByItself) {
    ParticleSystem* p = effect("Bang");
    EXPECT_TRUE(p->isStopped());
    EXPECT_FALSE(p->isPlaying());
    p->play();
    EXPECT_TRUE(p->isPlaying());
    EXPECT_FALSE(p->isStopped());
    frames(1);
    EXPECT_EQ(p->particles().size(), 5u);  // the burst at 0
    // 10 frames in all: at 10 a second the stream has given 2, and the burst is only 0.2 s into
    // its 0.5 s life, hence 5 + 2 = 7.
    frames(9);                             // 0.2 s: two more from the stream
    EXPECT_EQ(p->particles().size(), 7u);
    frames(40);  // 1 s: emission is over
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying());  // while its last particles fly
    // The last particles can live until 1 s + 0.5 s = 1.5 s; 80 frames reach 1.6 s.
    frames(30);
    EXPECT_TRUE(p->particles().empty());
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->isStopped());
}

TEST_F(EffectsTest, StopEndsPlayingAtOnceAndStoppedWhenTheLastParticleHasGone) {
    ParticleSystem* p = effect("Flame");
    // Looping rules out the cycle ending by itself, so only stop() can end the playing here.
    p->settings().looping = true;
    p->play();
    frames(10);
    p->play();  // already playing: goes on, no restart
    EXPECT_NEAR(p->time(), 0.2f, 1e-4f);

    p->stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_FALSE(p->isStopped());  // particles still in flight
    size_t flying = p->particles().size();
    ASSERT_GT(flying, 0u);
    frames(5);
    EXPECT_LE(p->particles().size(), flying);  // none added after the stop
    // With the 5 before, 30 frames or 0.6 s have passed since the stop, longer than the 0.5 s a
    // particle lives.
    frames(25);
    EXPECT_TRUE(p->isStopped());

    p->play();
    frames(5);
    // Clearing drops the particles in flight, so the effect counts as stopped with no frame run in
    // between.
    p->stop(true, ParticleSystem::StopMode::StopEmittingAndClear);
    EXPECT_TRUE(p->isStopped());
}

TEST_F(EffectsTest, EffectsStandStillAtTimeScaleZeroAndWhileSwitchedOff) {
    ParticleSystem* p = effect("Dust");
    p->settings().startSpeed = 2.f;
    p->settings().spreadAngle = 0.f;  // straight along the object's up
    p->play();
    frames(1);
    // A copy, so that it still holds the old position after later frames move the particle.
    Vec3 first = p->particles()[0].position;

    engine.setTimeScale(0.f);
    frames(20);
    EXPECT_EQ(p->particles()[0].position, first);
    EXPECT_NEAR(p->time(), 0.02f, 1e-5f);
    engine.setTimeScale(1.f);
    frames(1);
    // One frame at 2 units/s along y is 0.04 units; the 20 frames at scale zero must add nothing
    // to it.
    EXPECT_NEAR(p->particles()[0].position.y - first.y, 2.f * 0.02f, 1e-5f);

    p->gameObject()->setActive(false);
    frames(10);
    // Two frames counted, 2 x 0.02 s; the 10 with the object inactive did not.
    EXPECT_NEAR(p->time(), 0.04f, 1e-5f);
}

TEST_F(EffectsTest, PlayAndStopReachChildEffectsAndTheSameSeedRepeatsExactly) {
    ParticleSystem* parent = effect("Parent");
    ParticleSystem* child = effect("Child", parent->gameObject());
    parent->play();
    EXPECT_TRUE(child->isPlaying());
    parent->stop(false);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    // The parent has already stopped emitting, yet the call must still pass down to the child.
    parent->stop();
    EXPECT_FALSE(child->isPlaying());

    ParticleSystem* a = effect("A");
    ParticleSystem* b = effect("B");
    for (ParticleSystem* p : {a, b}) {
        p->gameObject()->setPosition(Vec3(3.f, -2.f, 0.f));
        auto& s = p->settings();
        s.gravity = Vec3(0.f, -10.f, 0.f);
        s.endColor = engine::Vec4(1.f, 1.f, 1.f, 0.f);
        s.startSize = 0.2f;
        s.endSize = 0.f;
        s.shapeRadius = 0.5f;
        s.maxParticles = 3;
        // Seeded before play(), with the same settings and position for both, so that the exact
        // comparisons below can hold.
        p->setSeed(42);
        p->play();
    }
    // 0.14 s, well inside the 0.5 s lifetime, so none of the three capped particles has expired.
    frames(7);
    ASSERT_EQ(a->particles().size(), 3u);  // capped
    for (size_t i = 0; i < 3; ++i) {
        const auto& pa = a->particles()[i];
        const auto& pb = b->particles()[i];
        EXPECT_EQ(pa.position, pb.position);
        EXPECT_EQ(pa.velocity, pb.velocity);
        // Share of life used up: alpha fades from 1 to 0 and size shrinks from 0.2 to 0 in a
        // straight line with it. At age 0.1, t is 0.2, alpha 0.8 and size 0.16.
        float t = pa.age / pa.lifetime;
        EXPECT_NEAR(pa.color.a, 1.f - t, 1e-5f);
        EXPECT_NEAR(pa.size, 0.2f * (1.f - t), 1e-5f);
        // Started within the ball around the object, then flew at most 1 unit/s and fell.
        float reach = 0.5f + pa.age * (1.f + 10.f * pa.age) + 1e-4f;
        // The bound allows a fall of 10 x age², twice the exact 5 x age², which leaves room for
        // stepwise integration. At age 0.1 the reach is about 0.7.
        EXPECT_LE(glm::length(pa.position - Vec3(3.f, -2.f, 0.f)), reach);
    }
}

TEST_F(EffectsTest, TheLiveEffectsKeepTheOrderTheyWereSwitchedOnInAsOthersGo) {
    std::vector<ParticleSystem*> e;
    for (int i = 0; i < 8; ++i) e.push_back(effect("E" + std::to_string(i)));
    e[1]->gameObject()->setActive(false);
    e[2]->setEnabled(false);
    engine::destroy(e[6]->gameObject());
    frames(1);
    // Checked with no frame after it: disabling takes an effect off the list at once.
    e[7]->setEnabled(false);
    EXPECT_EQ(animation.effects().items(), (std::vector<ParticleSystem*>{e[0], e[3], e[4], e[5]}));
    // Switching on again puts it at the end, not back in its old place, so it follows e[5] below.
    e[2]->setEnabled(true);
    for (int i : {0, 3, 4}) e[static_cast<size_t>(i)]->setEnabled(false);  // most of the list at once
    EXPECT_EQ(animation.effects().items(), (std::vector<ParticleSystem*>{e[5], e[2]}));
    for (ParticleSystem* p : animation.effects().items()) EXPECT_TRUE(p->isLive());
}

TEST_F(EffectsTest, OnlyEffectsThatPlayedAreWalkedUntilTheyAreAtRestAgain) {
    // A level's worth of effects at rest: none is walked. Played ones are, until they end;
    // one played while switched off waits in the list without moving; a destroyed one leaves.
    std::vector<ParticleSystem*> rest;
    for (int i = 0; i < 50; ++i) rest.push_back(effect("Cell" + std::to_string(i)));
    frames(1);
    EXPECT_TRUE(animation.busyEffects().items().empty());
    ParticleSystem* bang = effect("Bang");
    ParticleSystem* hidden = effect("Hidden");
    ParticleSystem* doomed = effect("Doomed");
    hidden->gameObject()->setActive(false);
    bang->play();
    hidden->play();
    doomed->play();
    bang->play();  // playing already: listed once
    // play() lists an effect at once, in the order played, even when its object is inactive.
    EXPECT_EQ(animation.busyEffects().items(),
              (std::vector<ParticleSystem*>{bang, hidden, doomed}));
    frames(1);
    EXPECT_EQ(bang->particles().size(), 5u);
    EXPECT_TRUE(hidden->particles().empty());
    engine::destroy(doomed->gameObject());
    frames(1);
    EXPECT_EQ(animation.busyEffects().items(), (std::vector<ParticleSystem*>{bang, hidden}));
    // 82 frames since its play, or 1.64 s, past the 1.5 s at which its last particle can still be
    // alive.
    frames(80);  // the bang's cycle and its last particles are over
    EXPECT_TRUE(bang->isStopped());
    EXPECT_EQ(animation.busyEffects().items(), (std::vector<ParticleSystem*>{hidden}));
    hidden->gameObject()->setActive(true);
    frames(1);
    // Its clock stood still while it was hidden, so the burst at time 0 comes in its first active
    // frame.
    EXPECT_EQ(hidden->particles().size(), 5u);
    hidden->stop(true, ParticleSystem::StopMode::StopEmittingAndClear);
    // The list is read after a frame has run, which gives the system its chance to drop the effect
    // now at rest.
    frames(1);
    EXPECT_TRUE(animation.busyEffects().items().empty());
    rest[7]->play();  // at rest before, played now: walked from the next frame on
    frames(1);
    EXPECT_EQ(rest[7]->particles().size(), 5u);
    for (ParticleSystem* p : rest) {
        if (p != rest[7]) {
            EXPECT_TRUE(p->isStopped());
        }
    }
}

// Either switch, the component's or the object's, takes the light off the system's list without a
// frame being run, and the intensity set earlier survives both.
TEST_F(EffectsTest, LightsAreOnWhileEnabledOnAnActiveObject) {
    auto* o = GameObject::create("MySpot");
    auto* light = o->addComponent<engine::Light>();
    light->setType(engine::Light::Type::Spot);
    light->setIntensity(0.6f);
    EXPECT_TRUE(light->isOn());
    ASSERT_EQ(animation.lights().items().size(), 1u);
    light->setEnabled(false);
    EXPECT_FALSE(light->isOn());
    EXPECT_TRUE(animation.lights().items().empty());
    light->setEnabled(true);
    o->setActive(false);
    EXPECT_FALSE(light->isOn());
    EXPECT_TRUE(animation.lights().items().empty());
    o->setActive(true);
    EXPECT_EQ(animation.lights().items().front(), light);
    EXPECT_FLOAT_EQ(light->intensity(), 0.6f);
}

}  // namespace
