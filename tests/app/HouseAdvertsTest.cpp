#include <gtest/gtest.h>

#include <functional>

#include "GameRig.h"
#include "app/Systems.h"
#include "content/ads/HouseAdverts.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "game/save/GD.h"
#include "game/save/Stats.h"

namespace {

struct HouseAdvertsTest : ::testing::Test {
    // The order matters: systems is built on engine, so engine must be declared first and is
    // destroyed after it. Each test gets a new fixture, so the counters start at zero.
    engine::Engine engine;
    app::EngineSystems systems{engine};
    content::HouseAdverts service;
    int loaded = 0, closed = 0, earned = 0;

    // The callbacks write through this, so an advert must not report once the fixture is gone; the
    // tests keep the returned pointer in a local, which ends sooner.
    std::shared_ptr<engine::Advert> make(engine::AdvertKind k) {
        engine::AdvertListener l;
        l.loaded = [this] { ++loaded; };
        l.closed = [this] { ++closed; };
        l.earnedReward = [this] { ++earned; };
        auto ad = service.create(k, "", l);
        ad->load();
        return ad;
    }
    // The count is cut to whole frames: 0.5 seconds gives 30.
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) engine.runFrame(1.0 / 60);
    }
};

TEST_F(HouseAdvertsTest, FullScreenPanelClosesByItselfAfterItsCountdownEvenWhilePaused) {
    auto ad = make(engine::AdvertKind::Interstitial);
    // No frame has run yet, so loading reports from within load() itself.
    EXPECT_EQ(loaded, 1);
    ASSERT_TRUE(ad->isLoaded());
    // Game time now stands still, so the panel closes only if its countdown follows real time.
    engine.setTimeScale(0.f);
    ad->show();
    EXPECT_FALSE(ad->isLoaded());
    seconds(1.0);
    EXPECT_NE(engine.findByPath("HouseAdvert"), nullptr);
    EXPECT_EQ(closed, 0);
    // With the second already run, this goes a full second past the countdown, so frame rounding
    // cannot decide the result.
    seconds(content::HouseAdverts::kInterstitialSeconds);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(engine.findByPath("HouseAdvert"), nullptr);
}

TEST_F(HouseAdvertsTest, RewardedPanelGrantsTheRewardOnlyWhenWatchedToTheEnd) {
    auto ad = make(engine::AdvertKind::Rewarded);
    ad->show();
    seconds(1.0);
    EXPECT_TRUE(engine::Input::click(engine.findByPath("HouseAdvert/Close")));
    seconds(0.1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(earned, 0);

    // The counters carry over from the first advert: closed goes from 1 to 2, while earned rises
    // for the first time.
    auto second = make(engine::AdvertKind::Rewarded);
    second->show();
    seconds(content::HouseAdverts::kRewardedSeconds + 0.5);
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(closed, 2);
}

TEST_F(HouseAdvertsTest, AReleasedAdvertReportsNothing) {
    auto ad = make(engine::AdvertKind::Interstitial);
    ad->show();
    // Released while its panel is still up; the frames below run past the moment the countdown
    // would have ended.
    ad->release();
    seconds(content::HouseAdverts::kInterstitialSeconds + 0.5);
    EXPECT_EQ(closed, 0);
}

}  // namespace

namespace {

TEST_F(HouseAdvertsTest, FullScreenPanelClosesByButtonClickOrEscapeAfterItsFirstSecond) {
    // A button of the game below that answers the back key: it must never get it while a
    // panel is up.
    int below = 0;
    engine::GameObject* canvas = engine::GameObject::create("Game");
    canvas->addComponent<engine::RectTransform>();
    canvas->addComponent<engine::Canvas>();
    auto* button = engine::GameObject::create("Back", canvas);
    button->addComponent<engine::RectTransform>()->setSizeDelta({200.f, 100.f});
    button->addComponent<engine::Image>();
    button->addComponent<engine::Button>()->onClick.addListener([&below] { ++below; });
    // Listens for the same key as the panel, so any Escape the panel lets through shows up in
    // below.
    auto* keys = button->addComponent<engine::KeyShortcut>();
    keys->keys = {engine::Key::Escape};
    keys->priority = 2;

    // Before its first second is up nothing closes it: no close button, the backdrop ignores clicks.
    auto ad = make(engine::AdvertKind::Interstitial);
    ad->show();
    seconds(0.5);
    EXPECT_FALSE(engine::Input::click(engine.findByPath("HouseAdvert/Close")));
    // The backdrop takes the click, hence true, but must not close the panel yet.
    EXPECT_TRUE(engine::Input::click(engine.findByPath("HouseAdvert/Backdrop")));
    engine::Input::pressKey(engine::Key::Escape);
    // 0.7 seconds are up here, still short of the first second; the next half second brings it to
    // 1.2.
    seconds(0.2);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(below, 0) << "the panel keeps the back key from the game below";
    seconds(0.5);
    EXPECT_TRUE(engine::Input::click(engine.findByPath("HouseAdvert/Close")));
    seconds(0.1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(engine.findByPath("HouseAdvert"), nullptr);

    struct Way {
        const char* what;
        // Called only once the panel is up, so the lookup by path finds the panel of that round.
        std::function<void()> close;
    } ways[] = {
        {"a click anywhere", [this] { engine::Input::click(engine.findByPath("HouseAdvert/Backdrop")); }},
        {"Escape", [] { engine::Input::pressKey(engine::Key::Escape); }},
    };
    for (const Way& w : ways) {
        const int before = closed;
        auto next = make(engine::AdvertKind::Interstitial);
        next->show();
        // Just past the first second, from which on the panel may be closed.
        seconds(1.1);
        w.close();
        seconds(0.1);
        EXPECT_EQ(closed, before + 1) << w.what;
        EXPECT_EQ(engine.findByPath("HouseAdvert"), nullptr) << w.what;
    }
    EXPECT_EQ(below, 0);
    engine::Input::pressKey(engine::Key::Escape);
    seconds(0.1);
    EXPECT_EQ(below, 1) << "with no panel up the back key reaches the game again";
}

TEST_F(HouseAdvertsTest, EscapeClosesARewardedPanelWithoutTheReward) {
    auto ad = make(engine::AdvertKind::Rewarded);
    ad->show();
    // Well inside the first second, when an interstitial still ignores Escape; a rewarded panel
    // closes right away, at the cost of the reward.
    seconds(0.3);
    engine::Input::pressKey(engine::Key::Escape);
    seconds(0.1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(earned, 0);
}

}  // namespace

namespace {

// The full-screen house panel in a game: with the advert counter at 3, Escape pauses and R plays
// the level again, which shows the panel with the game running behind it (time scale 1). While
// it is up, the arrow key held down, the stick, a finger and a click on the menu behind it, and
// the menu's own keys reach nothing of the game; its own Escape closes it, the level loads
// again, and the key still held walks the player there.
TEST(HouseAdvertsInPlay, AFullScreenPanelTakesAllInputWhileItIsUp) {
    rig::Game g("house-takes-input", scenario::kLoopLevels, 2, 0, [] {
        GD::SetNewFileValues();
        GD::NumGameForAd = 3;
        Stats::StatsWrite();
    });
    content::HouseAdverts house;
    engine::setAdvertService(&house);  // before the first frame, when the placements start
    g.seconds(0.5);
    engine::Input::pressKey(engine::Key::Escape);
    g.seconds(1.0);
    ASSERT_EQ(g.all("menu", "state", "Pause").size(), 1u);
    const engine::Vec2 exit = g.centre("Canvas/MenuButtoms/Exit");
    engine::Input::pressKey(engine::Key::R);
    g.seconds(1.0);
    const auto shown = g.all("advert", "what", "shown");
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_TRUE(g.shown("HouseAdvert"));
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 1.f) << "the game runs behind the panel";

    // Everything the devices give while the panel is up (in its first second, when a click on
    // it does not close it yet).
    g.finger(1, engine::PointerPhase::Down, exit);
    g.frame();
    g.finger(1, engine::PointerPhase::Up, exit);
    EXPECT_FALSE(g.click("Canvas/MenuButtoms/Exit"));
    engine::Input::pressKey(engine::Key::R);
    engine::Input::pressKey(engine::Key::PadA);
    engine::Input::keyDown(engine::Key::Right);
    engine::Input::setAxis("Horizontal", 1.f);
    g.seconds(1.0);
    EXPECT_TRUE(g.shown("HouseAdvert"));
    engine::Input::pressKey(engine::Key::Escape);  // past its first second: closes it
    g.seconds(0.2);
    const auto closed = g.all("advert", "what", "closed");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_FALSE(g.shown("HouseAdvert"));
    for (const rig::TraceEvent& e : g.trace) {
        if (e.rt <= shown[0].rt || e.rt >= closed[0].rt) continue;
        EXPECT_NE(e.ev, "player") << "the player moved behind the panel at " << e.rt << " s, col " << e.text("col");
        EXPECT_NE(e.ev, "menu") << "a menu button behind the panel was pressed at " << e.rt << " s: " << e.text("state");
    }
    EXPECT_EQ(g.all("scene", "name", "LevelS").size(), 2u) << "the level loads again as the panel goes";

    g.seconds(1.0);
    const auto moves = g.all("player");
    ASSERT_FALSE(moves.empty());
    EXPECT_GT(moves.back().rt, closed[0].rt) << "the key still held walks the player once the panel is gone";
    engine::Input::keyUp(engine::Key::Right);
    engine::Input::setAxis("Horizontal", 0.f);
}

}  // namespace
