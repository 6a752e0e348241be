// Values a well-formed save may hold that the game never writes itself: a character number
// that names no character, an advert counter at its largest value.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "GameRig.h"
#include "TraceReader.h"
#include "game/levelctl/LevelController.h"
#include "game/player/CharContr.h"
#include "game/save/GD.h"
#include "game/save/Stats.h"

namespace {

const std::string& kLevels = scenario::kLoopLevels;

// Returns a setup step that puts one unusual value into an otherwise new save. The order matters:
// the new-file values come first or they would overwrite the change, and the write comes last so
// that the file holds it. The setter is captured by value because the step runs after this
// function has returned.
std::function<void()> saveWith(std::function<void()> set) {
    return [set] {
        GD::SetNewFileValues();
        set();
        Stats::StatsWrite();
    };
}

TEST(SaveValues, AnUnknownCharacterPlaysAsTheFirstAndTheSaveKeepsItsNumber) {
    // The characters are numbered 0 to 2, so 3 and -1 lie just outside the range, with 7 and the
    // smallest int32_t further out.
    for (int32_t unknown : {3, -1, 7, std::numeric_limits<int32_t>::min()}) {
        rig::Game g("char-unknown", kLevels, 1, std::nullopt, saveWith([unknown] { GD::IChangeChar = unknown; }));
        g.frames(3);
        engine::GameObject* player = LevelController::player.get();
        ASSERT_NE(player, nullptr) << unknown;
        ASSERT_NE(player->getComponent<CharContr>(), nullptr);
        EXPECT_EQ(player->getComponent<CharContr>()->TypeChar, Chars::Miner) << unknown;
        // Exactly one line after three frames: the fallback is logged once, not in each frame.
        EXPECT_EQ(std::count_if(g.log.begin(), g.log.end(),
                                [](const std::string& l) { return l.find("does not exist; playing the first character") != std::string::npos; }),
                  1)
            << unknown;
        // Leaving the level writes the save: the number is still the file's.
        ASSERT_TRUE(g.click("Canvas/PlayButtoms/Pause"));
        g.seconds(1.0);
        ASSERT_TRUE(g.click("Canvas/MenuButtoms/Regame"));
        g.seconds(1.0);
        auto saves = g.all("save");
        ASSERT_FALSE(saves.empty());
        EXPECT_EQ(saves.back().text("IChangeChar"), std::to_string(unknown));
        EXPECT_EQ(GD::IChangeChar, unknown);
    }
}

TEST(SaveValues, TheMainMenuShowsTheFirstCharacterForAnUnknownOne) {
    rig::Game g("char-unknown-menu", kLevels, std::nullopt, std::nullopt, saveWith([] { GD::IChangeChar = 5; }));
    g.seconds(0.5);
    ASSERT_EQ(g.sceneName(), "StartMenu");
    engine::GameObject* models = g.find("MainMenu/Chars");
    ASSERT_NE(models, nullptr);
    // Checked first because the lines below reach for children 0 to 2.
    ASSERT_EQ(models->childCount(), 3u);
    EXPECT_TRUE(models->child(0)->activeSelf());
    EXPECT_FALSE(models->child(1)->activeSelf());
    EXPECT_FALSE(models->child(2)->activeSelf());
    EXPECT_EQ(GD::IChangeChar, 5) << "kept until the player chooses";
}

TEST(SaveValues, TheAdvertCounterAtItsLargestValueStaysThereUntilTheAdvertShows) {
    // One more than this, 2147483647, does not fit in int32_t, and signed overflow is undefined in
    // C++. A replay without an advert must therefore leave the counter as it is.
    const int32_t most = std::numeric_limits<int32_t>::max();
    rig::Game g("ad-counter-max", kLevels, 1, 0, saveWith([most] { GD::NumGameForAd = most; }));
    // A failed ASSERT in here leaves only the lambda, not the test.
    auto replay = [&] {
        ASSERT_TRUE(g.click("Canvas/PlayButtoms/Pause"));
        g.seconds(1.0);
        ASSERT_TRUE(g.click("Canvas/MenuButtoms/Regame"));
        g.seconds(1.0);
    };
    g.seconds(1.0);
    replay();  // no advert loaded: the level loads at once
    ASSERT_EQ(GD::NumGameForAd, most);
    EXPECT_EQ(g.all("save").back().text("NumGameForAd"), std::to_string(most));

    // This event is the only difference between the two replays.
    g.ads().scriptEvent(engine::AdvertKind::Interstitial, "loaded");
    replay();  // now the advert shows and the counter starts again
    // The count covers the whole trace, so it also proves that the first replay showed no advert.
    EXPECT_EQ(g.all("advert", "what", "shown").size(), 1u);
    EXPECT_EQ(GD::NumGameForAd, 0);
}

}  // namespace
