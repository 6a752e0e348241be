/*
 * Drives the two advert components through a scripted advert service and checks the scene changes,
 * flags and log lines that follow. The fixture puts both components on one object, and the first
 * frame makes them request their adverts. A test then sends events by name, such as "loaded" or
 * "closed", and looks at what the components did. The rewarded side keeps its advert and flags in
 * statics of Ads, so rounds within a test clear the flags by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Adverts.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsWithoutReward.h"

namespace {

struct AdsTest : ::testing::Test {
    engine::Engine engine;
    engine::ScriptedAdvertService service;
    AdsWithoutReward* full = nullptr;
    Ads* rewarded = nullptr;
    std::vector<std::string> log;
    int sink = 0;

    void SetUp() override {
        engine::setAdvertService(&service);
        // The sink captures this fixture, so its id is kept for TearDown to remove it before the
        // log vector is destroyed.
        sink = engine::Debug::addSink([this](const std::string& l) { log.push_back(l); });
        // The numbers are what GameOver takes: GameOver(1) ends in "Menu", GameOver(2) in "Level".
        engine.registerScene("Menu", 1, [](engine::Scene&) {});
        engine.registerScene("Level", 2, [](engine::Scene&) {});
        auto* controller = engine::GameObject::create("Controller");
        full = controller->addComponent<AdsWithoutReward>();
        rewarded = controller->addComponent<Ads>();
        engine.runFrame(1.0 / 60);  // start steps request both adverts
    }
    void TearDown() override {
        engine::Debug::removeSink(sink);
        engine::setAdvertService(nullptr);
        // This static pointer would otherwise carry an advert over into the next test. The flags
        // need no reset here, since a starting Ads component clears them.
        Ads::rewardedAd.reset();
    }
    void event(engine::AdvertKind k, const char* what) { service.scriptEvent(k, what); }
};

using engine::AdvertKind;

TEST_F(AdsTest, FullScreenAdvertNotLoadedLeavesTheSceneChangeToTheCaller) {
    // 7 is no registered scene, so finding it unchanged proves that the refused call did not store
    // its argument.
    full->levelForLoad = 7;
    EXPECT_FALSE(full->GameOver(1));
    EXPECT_EQ(full->levelForLoad, 7);
}

TEST_F(AdsTest, ClosingAShownFullScreenAdvertLoadsTheSceneAskedFor) {
    event(AdvertKind::Interstitial, "loaded");
    EXPECT_EQ(log.back(), "HandleAdLoaded event received");
    ASSERT_TRUE(full->GameOver(1));
    EXPECT_EQ(full->levelForLoad, 1);
    EXPECT_FALSE(full->GameOver(2)) << "an advert is shown once";
    event(AdvertKind::Interstitial, "closed");
    // The frame gives a scene load asked for by the close the chance to take effect before the
    // active scene is read.
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(engine.activeScene().name(), "Menu");
}

TEST_F(AdsTest, LeavingTheGameThroughTheAdvertResetsTheTimeScaleBeforeLoading) {
    event(AdvertKind::Interstitial, "loaded");
    engine::Time::setTimeScale(0.f);
    ASSERT_TRUE(full->GameOver(2));
    event(AdvertKind::Interstitial, "left");
    // Checked before the next frame, so the reset must come from the event itself and not from the
    // scene that loads afterwards.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(engine.activeScene().name(), "Level");
}

TEST_F(AdsTest, AFailedFullScreenLoadIsNotRetried) {
    event(AdvertKind::Interstitial, "failed");
    EXPECT_EQ(full->interstitial, nullptr);
    // False means that no advert took the event; a retry would have left a new one waiting for it.
    EXPECT_FALSE(service.scriptEvent(AdvertKind::Interstitial, "loaded"));
    EXPECT_FALSE(full->GameOver(1));
}

TEST_F(AdsTest, RewardedAdvertOutcomes) {
    EXPECT_FALSE(rewarded->UserChoseToWatchAd()) << "nothing loaded yet";
    EXPECT_FALSE(Ads::WaitFinishAD);

    // Closed without the reward.
    event(AdvertKind::Rewarded, "loaded");
    EXPECT_TRUE(Ads::RewardedAdLoaded());
    // Holding a copy keeps the old advert alive, so its successor cannot reuse the address and the
    // comparison below stays meaningful.
    auto first = Ads::rewardedAd;
    ASSERT_TRUE(rewarded->UserChoseToWatchAd());
    event(AdvertKind::Rewarded, "closed");
    EXPECT_TRUE(Ads::WaitFinishAD);
    EXPECT_FALSE(Ads::ADisShowed);
    EXPECT_NE(Ads::rewardedAd, first) << "the next advert is requested right after the close";
    EXPECT_FALSE(Ads::RewardedAdLoaded());

    // Earned, then closed.
    Ads::WaitFinishAD = false;
    // This goes to the advert requested by the previous close; ADisShowed is still false from that
    // round.
    event(AdvertKind::Rewarded, "loaded");
    ASSERT_TRUE(rewarded->UserChoseToWatchAd());
    event(AdvertKind::Rewarded, "earned");
    event(AdvertKind::Rewarded, "closed");
    EXPECT_TRUE(Ads::WaitFinishAD);
    EXPECT_TRUE(Ads::ADisShowed);

    // Failing to show ends the wait without the reward.
    Ads::WaitFinishAD = Ads::ADisShowed = false;
    event(AdvertKind::Rewarded, "loaded");
    ASSERT_TRUE(rewarded->UserChoseToWatchAd());
    event(AdvertKind::Rewarded, "failed-to-show");
    EXPECT_TRUE(Ads::WaitFinishAD);
    EXPECT_FALSE(Ads::ADisShowed);
    EXPECT_EQ(log.back(),
              "HandleRewardedAdFailedToShow event received with message: the advert could not be shown");
}

// Services report the reward on either side of the close; the level menu reads the flags a
// moment after the close (WaitFinishAD set), then clears both.
TEST_F(AdsTest, ARewardReportedAfterTheCloseCountsUntilTheMenuHasDecided) {
    event(AdvertKind::Rewarded, "loaded");
    ASSERT_TRUE(rewarded->UserChoseToWatchAd());
    event(AdvertKind::Rewarded, "closed");
    ASSERT_TRUE(Ads::WaitFinishAD);
    EXPECT_TRUE(service.scriptEvent(AdvertKind::Rewarded, "earned"));
    EXPECT_TRUE(Ads::ADisShowed) << "the menu has not read the flags yet";

    // The menu decided without the reward and cleared the flags; the reward comes too late, and
    // it must not revive the player after the next advert, closed unwatched.
    Ads::WaitFinishAD = Ads::ADisShowed = false;
    event(AdvertKind::Rewarded, "loaded");
    ASSERT_TRUE(rewarded->UserChoseToWatchAd());
    event(AdvertKind::Rewarded, "closed");
    Ads::WaitFinishAD = Ads::ADisShowed = false;
    // Emptied so that the comparison below covers the whole log: one line, and nothing else.
    log.clear();
    EXPECT_TRUE(service.scriptEvent(AdvertKind::Rewarded, "earned")) << "the service still takes it";
    EXPECT_FALSE(Ads::ADisShowed);
    EXPECT_EQ(log, std::vector<std::string>{"HandleUserEarnedReward event received after the revive was decided: ignored"});
    // A third round shows that the late reward was dropped and not saved up for the next close.
    event(AdvertKind::Rewarded, "loaded");
    ASSERT_TRUE(rewarded->UserChoseToWatchAd());
    event(AdvertKind::Rewarded, "closed");
    EXPECT_TRUE(Ads::WaitFinishAD);
    EXPECT_FALSE(Ads::ADisShowed);
}

TEST_F(AdsTest, ANewLevelClearsTheRewardFlags) {
    Ads::WaitFinishAD = Ads::ADisShowed = true;
    // A second Ads component stands in for the one a new level brings; its start step in the next
    // frame clears the shared flags.
    engine::GameObject::create("Next")->addComponent<Ads>();
    engine.runFrame(1.0 / 60);
    EXPECT_FALSE(Ads::WaitFinishAD);
    EXPECT_FALSE(Ads::ADisShowed);
}

}  // namespace
