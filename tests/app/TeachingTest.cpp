// The game teaches a newcomer: the gold count says what it counts, each of the first levels
// opens with a tip that goes away by itself or once the player acts and is not shown again
// after that level is won, and the character choice says what each character brings.

#include <gtest/gtest.h>

#include "GameRig.h"
#include "MenuRig.h"
#include "content/scenes/LevelTip.h"
#include "engine/ui/Graphic.h"
#include "game/lang/Localization.h"
#include "game/save/GD.h"

namespace {

using content::LevelTip;

const std::string kShipped = std::string(GRUBDELVE_SOURCE_DIR) + "/assets/levels";

// A missing object or label gives a text naming the path, so a comparison fails with a readable
// message instead of following a null pointer.
std::string labelOf(rig::InProcessGame& g, const std::string& path) {
    engine::GameObject* o = g.find(path);
    auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<no label at " + path + ">";
}

TEST(Teaching, ATipShowsOnTheFirstLevelsUntilTheyAreWon) {
    // A tip needs a level from 1 to 9 that is not yet won, that is, open no greater than level: 5
    // with 3 open shows it, 5 with 6 open does not, and 10 and 0 lie outside the range.
    struct Case {
        int level, open;
        bool tip;
    } cases[] = {{1, 1, true}, {5, 5, true}, {9, 9, true}, {5, 3, true}, {5, 6, false}, {1, 30, false}, {10, 10, false}, {0, 1, false}};
    for (const Case& c : cases) EXPECT_EQ(LevelTip::ShowsTip(c.level, c.open), c.tip) << c.level << " with " << c.open << " open";
}

// Writes a save with levels up to `open` reached. The new-file values go in first, since they
// would otherwise overwrite the two fields set here, and the write comes last so that it includes
// them.
void seedOpen(int open) {
    GD::SetNewFileValues();
    GD::OpenLevels = open;
    GD::Language = "UK";
    Stats::StatsWrite();
}

TEST(Teaching, TheTipOfALevelSaysItsOwnThingAndGoesAfterAWhileOrSoonAfterAnAction) {
    for (int level = 1; level <= LevelTip::kTipLevels; ++level) {
        // With `open` equal to the level, the level is reached but not won.
        rig::Game g("tip-" + std::to_string(level), kShipped, level, 0, [level] { seedOpen(level); });
        g.seconds(0.5);
        // Stops the test when the tip is not up, before the image check below uses the pointer
        // that find returns.
        ASSERT_TRUE(g.shown("Canvas/PlayButtoms/Tip")) << level;
        EXPECT_EQ(labelOf(g, "Canvas/PlayButtoms/Tip/Text"), Localization::Get("Tip" + std::to_string(level)));
        EXPECT_FALSE(g.find("Canvas/PlayButtoms/Tip")->getComponent<engine::Image>()->raycastTarget()) << "it takes no pointer";
        EXPECT_EQ(labelOf(g, "Canvas/PlayButtoms/Gold/GoldCaption"), "gold left");
    }
    // Untouched, it goes after a few seconds of play.
    {
        rig::Game g("tip-waits", kShipped, 1, 0, [] { seedOpen(1); });
        g.seconds(LevelTip::kShowSeconds - 0.5);
        EXPECT_TRUE(g.shown("Canvas/PlayButtoms/Tip"));
        // Together with the wait above this ends half a second after the show time and the fade
        // are both over.
        g.seconds(1.0 + LevelTip::kFadeSeconds);
        EXPECT_FALSE(g.shown("Canvas/PlayButtoms/Tip"));
    }
    // A dig, and it goes soon after.
    {
        rig::Game g("tip-dig", kShipped, 1, 0, [] { seedOpen(1); });
        g.seconds(1.0);
        ASSERT_TRUE(g.click("Canvas/PlayButtoms/Kopai"));
        // The last 0.1 s is slack beyond the delay after an action and the fade.
        g.seconds(LevelTip::kAfterAction + LevelTip::kFadeSeconds + 0.1);
        EXPECT_FALSE(g.shown("Canvas/PlayButtoms/Tip"));
    }
}

TEST(Teaching, AWonLevelShowsNoTipButStillCountsTheGoldInWords) {
    // Four open levels mean that level 3 is won.
    rig::Game g("tip-won", kShipped, 3, 0, [] { seedOpen(4); });
    g.seconds(0.5);
    EXPECT_FALSE(g.shown("Canvas/PlayButtoms/Tip"));
    EXPECT_EQ(labelOf(g, "Canvas/PlayButtoms/Gold/GoldCaption"), "gold left");
    EXPECT_EQ(labelOf(g, "Canvas/PlayButtoms/Gold/NeedGold"), "2") << "the count itself, as it always was";
}

TEST(Teaching, TheCharacterChoiceSaysWhatEachCharacterBrings) {
    const std::string dir = menu_rig::dataDir("teaching-characters");
    // The English save must be in the folder before the game starts on it, as the texts below are
    // compared word for word.
    menu_rig::seedEnglish(dir);
    menu_rig::Game g(dir);
    g.runUntil(menu_rig::kMenuOpen);
    ASSERT_TRUE(g.click("MainMenu/CharButton"));
    g.runFor(0.1);
    EXPECT_EQ(g.text("MainMenu/CharChange/HeaderMinerMouse/Explain"), "Near hidden bombs, spikes and lava he sees a red shimmer.");
    EXPECT_EQ(g.text("MainMenu/CharChange/HeaderMilitaryMiner/Explain"), "Starts every level with 2 bombs and 1 stick of dynamite.");
    // Only checked to have some text, so its wording can change freely.
    EXPECT_FALSE(g.text("MainMenu/CharChange/HeaderMiner/Explain").empty());
    // A language change relabels them.
    ASSERT_TRUE(g.click("MainMenu/CharChange/Close"));
    ASSERT_TRUE(g.click("MainMenu/Language"));
    ASSERT_TRUE(g.click("MainMenu/LanChanger/Germany"));
    g.runFor(0.1);
    // Read without opening the character choice again, so the labels must change even while it is
    // closed.
    EXPECT_EQ(g.text("MainMenu/CharChange/HeaderMilitaryMiner/Explain"), "Beginnt jedes Level mit 2 Bomben und 1 Stange Dynamit.");
    std::filesystem::remove_all(dir);
}

}  // namespace
