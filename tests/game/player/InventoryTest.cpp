/*
 * Exercises the player's bomb inventory in a running engine: the ordered slots in listMyBombs, one
 * per kind, and the static MyBombs::iUseBomb that names the kind in use. Pickups, swaps and drops
 * are called directly on the character, and their results are read back from the slots, the
 * children of myMines and the recorded trace events. Requests go through StartAnimSetBomb, which
 * looks at the grid rows ahead and raises the setbomb trigger; on that path the bomb appears
 * later, while frames run the animation.
 */
#include <gtest/gtest.h>

#include <utility>

#include "tests/game/player/PlayerWorld.h"

namespace player_test {
namespace {

using Slots = std::vector<std::pair<TypeMine, int>>;

// Each test starts with a character in cell (2, 0) above a solid row. The base constructor has
// already put the static iUseBomb back to None, so no kind carries over from the test before.
struct InventoryTest : PlayerWorld {
    CharContr* c = nullptr;
    void SetUp() override {
        level({"      ", "XXXXXX"});
        c = characterInCell(2, 0);
        frames(2);
    }
    Slots slots() const {
        Slots out;
        for (const MyBombs& b : c->listMyBombs) out.emplace_back(b.type, b.count);
        return out;
    }
    // The invariants every operation keeps.
    void expectInvariants() const {
        // A slot that reaches zero must leave the list, and None goes with an empty list and no
        // other. Starting j at i + 1 compares each pair of slots once and never a slot with
        // itself.
        bool currentFound = false;
        for (size_t i = 0; i < c->listMyBombs.size(); ++i) {
            EXPECT_GE(c->listMyBombs[i].count, 1);
            for (size_t j = i + 1; j < c->listMyBombs.size(); ++j)
                EXPECT_NE(c->listMyBombs[i].type, c->listMyBombs[j].type);
            currentFound = currentFound || c->listMyBombs[i].type == MyBombs::iUseBomb;
        }
        EXPECT_EQ(MyBombs::iUseBomb == TypeMine::None, c->listMyBombs.empty());
        if (!c->listMyBombs.empty()) {
            EXPECT_TRUE(currentFound);
        }
    }
    // The drop moment of the animation, facing right.
    void drop() {
        // StartAnimSetBomb sets this from the facing; calling SetBomb directly skips that step, so
        // the column to the right is chosen by hand.
        c->offcetBomb = 1;
        c->SetBomb();
        expectInvariants();
    }
};

TEST_F(InventoryTest, PickupsFillSlotsInOrderAndMakeTheirKindCurrent) {
    c->TakeBomb(1, TypeMine::JustBomb);
    EXPECT_EQ(slots(), (Slots{{TypeMine::JustBomb, 1}}));
    EXPECT_EQ(MyBombs::iUseBomb, TypeMine::JustBomb);
    ASSERT_TRUE(c->listMyBombs[0].spr);
    EXPECT_EQ(c->listMyBombs[0].spr->name, "Textures/JustBomb");
    EXPECT_EQ(sounds(), std::vector<std::string>{"Click"});
    expectInvariants();

    c->TakeBomb(1, TypeMine::JustDynamite);
    EXPECT_EQ(MyBombs::iUseBomb, TypeMine::JustDynamite);
    // This kind already has a slot, so its count goes from 1 to 2 in place and the order stays.
    c->TakeBomb(1, TypeMine::JustBomb);
    EXPECT_EQ(slots(), (Slots{{TypeMine::JustBomb, 2}, {TypeMine::JustDynamite, 1}}));
    EXPECT_EQ(MyBombs::iUseBomb, TypeMine::JustBomb) << "a pickup always makes its kind current";
    expectInvariants();
}

TEST_F(InventoryTest, TheMilitaryStartSwapsRoundAndTheLastOfAKindGivesWayToTheFirstSlot) {
    // What the level controller gives the MilitaryMiner at the start.
    c->TakeBomb(2, TypeMine::JustBomb);
    c->TakeBomb(1, TypeMine::JustDynamite);
    EXPECT_EQ(slots(), (Slots{{TypeMine::JustBomb, 2}, {TypeMine::JustDynamite, 1}}));
    EXPECT_EQ(MyBombs::iUseBomb, TypeMine::JustDynamite);

    c->SwapBomb();
    EXPECT_EQ(MyBombs::iUseBomb, TypeMine::JustBomb);
    c->SwapBomb();
    EXPECT_EQ(MyBombs::iUseBomb, TypeMine::JustDynamite) << "wraps round";
    expectInvariants();

    drop();  // the last dynamite
    EXPECT_EQ(slots(), (Slots{{TypeMine::JustBomb, 2}}));
    EXPECT_EQ(MyBombs::iUseBomb, TypeMine::JustBomb);

    trace.clear();
    c->SwapBomb();
    EXPECT_EQ(MyBombs::iUseBomb, TypeMine::JustBomb);
    EXPECT_EQ(sounds(), std::vector<std::string>{"Click"}) << "one slot: only the click";

    drop();
    drop();  // the last bomb
    EXPECT_TRUE(c->listMyBombs.empty());
    EXPECT_EQ(MyBombs::iUseBomb, TypeMine::None);

    // A drop that comes after the last bomb was used places nothing.
    trace.clear();
    drop();
    EXPECT_TRUE(events("bomb").empty());
    // One dynamite and two bombs from the earlier drops. The test body runs no frames, so no fuse
    // time passes and all three are still there.
    EXPECT_EQ(myMines->childCount(), 3u);

    // Run out, then pick up again: a fresh slot at the end.
    c->TakeBomb(1, TypeMine::JustDynamite);
    c->TakeBomb(1, TypeMine::JustBomb);
    EXPECT_EQ(slots(), (Slots{{TypeMine::JustDynamite, 1}, {TypeMine::JustBomb, 1}}));
}

TEST_F(InventoryTest, SetBombPlacesTheCurrentKindBesideTheCharacterUnderMyMines) {
    c->TakeBomb(1, TypeMine::JustBomb);
    c->TakeBomb(1, TypeMine::JustDynamite);
    trace.clear();
    drop();
    ASSERT_EQ(myMines->childCount(), 1u);
    GameObject* holder = myMines->child(0);
    EXPECT_EQ(holder->name(), "JustDynamite");
    // The character is in column 2 and offcetBomb is 1, so x is 3.
    EXPECT_EQ(holder->position(), Vec3(3.f, 0.f, 0.f));
    ASSERT_EQ(events("bomb").size(), 1u);
    // Copied, because events() returns a temporary vector and a reference into it would dangle
    // after this line.
    const Event placed = events("bomb")[0];
    EXPECT_EQ(placed.text("what"), "placed");
    EXPECT_EQ(placed.text("kind"), "JustDynamite");
    EXPECT_EQ(placed.number("col"), 3);
    EXPECT_EQ(placed.number("row"), 0);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"Cok", "Fitil"})) << "the drop, then the fuse at once";
}

// Grid character ahead of a character in cell (2, 1) and whether a bomb request is taken.
TEST_F(InventoryTest, ABombRequestNeedsAnEmptyCellOrStandingStairsAhead) {
    struct Case {
        const char* row;  // row 1 of the grid; the character stands in column 2
        bool facingRight;
        bool taken;
    };
    // Facing right tests column 3, facing left column 1. "X  " has columns 0 to 2 only, so column
    // 3 must be refused, not read.
    const Case cases[] = {
        {"X   X", true, true},   {"X s X", true, true},    {"X  DX", true, false}, {"X  XX", true, false},
        {"X  JX", true, false},  {"X  SX", true, false},   {"X  MX", true, false}, {"X\t  X", false, true},
        {"XD  X", false, false}, {"X  ", true, false},     // the cell ahead lies beyond its row
    };
    c->TakeBomb(5, TypeMine::JustBomb);
    for (const Case& k : cases) {
        LevelGenerator::cubes = {U"     ", std::u32string(k.row, k.row + std::char_traits<char>::length(k.row)),
                                 U"XXXXX"};
        c->MyPos = {2, 1};
        // No frame runs in the loop to consume the trigger, so one left by a taken case would make
        // the next refusal look taken.
        c->ch_anim->resetTrigger("setbomb");
        c->gameObject()->lookAlong(k.facingRight ? Vec3(1, 0, 0) : Vec3(-1, 0, 0));
        c->StartAnimSetBomb();
        EXPECT_EQ(c->ch_anim->getBool("setbomb"), k.taken) << "'" << k.row << "'";
        EXPECT_EQ(c->offcetBomb, k.facingRight ? 1 : -1);
    }
}

TEST_F(InventoryTest, ABombRequestOutsideTheGridRowsIsRefusedAndFacingInIsLeft) {
    c->TakeBomb(1, TypeMine::JustBomb);
    LevelGenerator::cubes = {U"    ", U"XXXX"};
    struct Case {
        GridPos at;
        bool taken;
    };
    // The offset is -1 here, so x = 0 aims at column -1 and x = 2 at the blank column 1. Rows 5
    // and -1 lie outside the two rows.
    const Case cases[] = {{{0, 0}, false}, {{-3, 0}, false}, {{2, 5}, false}, {{2, -1}, false}, {{2, 0}, true}};
    c->gameObject()->lookAlong({0, 0, 1});  // after a climb
    for (const Case& k : cases) {
        c->MyPos = k.at;
        c->ch_anim->resetTrigger("setbomb");
        c->StartAnimSetBomb();
        EXPECT_EQ(c->offcetBomb, -1);
        EXPECT_EQ(c->ch_anim->getBool("setbomb"), k.taken) << k.at.x << ", " << k.at.y;
    }
    // The pickup's click, then a low "uh-uh" for each refusal.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"Click", "Bit", "Bit", "Bit", "Bit"})) << "each refusal says no";

    // Cleared together with the list, since None and an empty list belong together.
    MyBombs::iUseBomb = TypeMine::None;
    c->listMyBombs.clear();
    c->MyPos = {2, 0};
    c->ch_anim->resetTrigger("setbomb");
    c->StartAnimSetBomb();
    EXPECT_FALSE(c->ch_anim->getBool("setbomb")) << "nothing to place";
    EXPECT_EQ(sounds().back(), "Bit") << "and none left says no too";
    EXPECT_EQ(events("sound").back().text("name"), CharContr::kRefuseSound);
}

TEST_F(InventoryTest, TheAnimationDropsTheBombAndTheDigStrikesAtTheirMoments) {
    c->TakeBomb(2, TypeMine::JustBomb);
    LevelGenerator::cubes = {U"      ", U"XXXXXX"};
    c->StartAnimSetBomb();
    ASSERT_TRUE(runUntil([&] { return !events("bomb").empty(); }, 60));
    EXPECT_EQ(c->listMyBombs[0].count, 1);
    // Two requests towards the same cell give two bombs: placed bombs do not mark the rows.
    c->StartAnimSetBomb();
    // The trace still holds the first bomb event, so the wait is for a second one.
    ASSERT_TRUE(runUntil([&] { return events("bomb").size() >= 2; }, 60));
    EXPECT_EQ(events("bomb")[0].number("col"), events("bomb")[1].number("col"));

    // Without this the pickup's click would end the wait below before any frame ran.
    trace.clear();
    c->StartAnimKopai();
    ASSERT_TRUE(runUntil([&] { return !sounds().empty(); }, 60));
    // rfind from position 0 is a prefix test, so any name starting with "Vzmax" passes.
    EXPECT_EQ(sounds()[0].rfind("Vzmax", 0), 0u) << "the swing sounds whether or not it hits";
}

}  // namespace
}  // namespace player_test
