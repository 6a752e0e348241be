#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>

#include "LevelSceneSupport.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/path/Dijkstra.h"
#include "game/path/GridGraph.h"

using level_scene::LevelSceneTest;
using Strings = std::vector<std::string>;

namespace {

struct CubeControlTest : LevelSceneTest {
    // Loads `text` as level 1. The stand-in character stands in (1, 0); levels that must not be
    // touched keep stone under it.
    void Level(const std::string& text) {
        WriteLevel(1, text);
        Start(1);
    }
    void Dig(int c, int r, bool dynamite = false) {
        CubeControl* cell = Cell(c, r);
        ASSERT_TRUE(cell) << c << "," << r;
        cell->TryDestroyMe(dynamite);
    }
    size_t BrickSounds() const {
        size_t n = 0;
        for (const auto& s : Sounds()) n += s.rfind("Bricks", 0) == 0;
        return n;
    }
};

TEST_F(CubeControlTest, DiggingBesideHollowsOpensTheWholeRegionWithOneSound) {
    CopyFixture(1, "hollows.txt");
    Start(1);
    Dig(1, 1);
    // Everything opened in the one call, depth first; the objects go in the next frame update.
    Strings order;
    for (const auto& c : CubeControl::WaitForDestroy) {
        order.push_back(std::to_string(c->CubePos.x) + "," + std::to_string(c->CubePos.y));
    }
    EXPECT_EQ(order, (Strings{"1,1", "2,1", "2,2", "2,3", "3,3", "4,3", "4,2", "4,1", "3,1", "5,1",
                              "5,2"}));
    EXPECT_EQ(BrickSounds(), 1u);
    Frames(1);
    EXPECT_EQ(Rows(), (Strings{"X      X", "X     DX", "XD X sDX", "XD   DDX", "XXXXXXXX", ""}));
    EXPECT_TRUE(CubeControl::WaitForDestroy.empty());
    EXPECT_EQ(CellEvents().size(), 11u);
    // The released contents stay where their cells were.
    engine::GameObject* stairs = Root("Stairs");
    ASSERT_TRUE(stairs);
    EXPECT_TRUE(stairs->activeSelf());
    EXPECT_EQ(stairs->position(), engine::Vec3(5.f, -2.f, 0.f));
    ASSERT_TRUE(Root("GoldHolder"));
    EXPECT_TRUE(Root("GoldHolder")->activeSelf());
    EXPECT_EQ(Root("GoldHolder")->position(), engine::Vec3(5.f, -1.f, 0.f));
    for (const char* name : {"Enemy", "Flame", "JustBombWeapon"}) {
        ASSERT_TRUE(Root(name)) << name;
        EXPECT_TRUE(Root(name)->activeSelf()) << name;
    }
    // The backgrounds stay; the effects linger for a second.
    EXPECT_TRUE(Root("BG"));
    ASSERT_TRUE(Root("DestroyEffect"));
    EXPECT_TRUE(Root("DestroyEffect")->getComponent<engine::ParticleSystem>()->isPlaying());
    Seconds(1.1);
    EXPECT_FALSE(Root("DestroyEffect"));
}

TEST_F(CubeControlTest, EachKindResistsOrGoesByItsRules) {
    struct Case {
        char kind;
        bool dynamite;
        bool goes;
    };
    const Case cases[] = {
        {'X', false, false}, {'X', true, false}, {'L', true, false}, {'Z', false, false},
        {'Z', true, true},   {'D', false, true}, {'A', false, true}, {'T', false, true},
    };
    for (const Case& c : cases) {
        Level(std::string("X   X\nXX") + c.kind + "XX\nXXXXX");
        Dig(2, 1, c.dynamite);
        Frames(1);
        EXPECT_EQ(Cell(2, 1) == nullptr, c.goes) << c.kind << (c.dynamite ? " dynamite" : "");
        EXPECT_EQ(Rows()[1], c.goes ? "XX XX" : std::string("XX") + c.kind + "XX");
    }
}

TEST_F(CubeControlTest, DestroyingTwiceIsDestroyingOnce) {
    Level("X   X\nXXDXX\nXXXXX");
    Dig(2, 1);
    Dig(2, 1);
    EXPECT_EQ(CubeControl::WaitForDestroy.size(), 1u);
    EXPECT_EQ(BrickSounds(), 1u);
    Frames(2);
    EXPECT_EQ(CellEvents(), (Strings{"2,1,D"}));
}

TEST_F(CubeControlTest, StairsAndSpikesStayStandingInTheGrid) {
    // Spikes beside a dug cell stay shut; stairs open and leave "s".
    Level("X    X\nXXDSPX\nXXXXXX");
    Dig(2, 1);
    Frames(1);
    EXPECT_EQ(Rows()[1], "XX sPX");
    EXPECT_TRUE(Root("Stairs"));
    EXPECT_TRUE(Cell(4, 1)) << "spikes open only under a collapsing cracked cell";
    Dig(4, 1);
    Frames(1);
    EXPECT_EQ(Rows()[1], "XX spX");
    ASSERT_TRUE(Root("ShipsHolder"));
    EXPECT_EQ(Root("ShipsHolder")->position(), engine::Vec3(4.f, -1.f, 0.f));
}

TEST_F(CubeControlTest, FaceUpKindsOpenOnlyLeftAndRight) {
    // Gold all round each of grass, grass with a bomb and cracked stone (by dynamite), and
    // plain dirt for comparison.
    for (char kind : {'A', 'C', 'Z', 'D'}) {
        Level(std::string("X     X\nXXXGXXX\nXXG") + kind + "GXX\nXXXGXXX\nXXXXXXX");
        Dig(3, 2, true);
        Frames(1);
        const bool turned = kind != 'D';
        EXPECT_EQ(Rows()[1], turned ? "XXXGXXX" : "XXX XXX") << kind;
        EXPECT_EQ(Rows()[2], "XX   XX") << kind;
        EXPECT_EQ(Rows()[3], turned ? "XXXGXXX" : "XXX XXX") << kind;
        if (kind == 'C') {
            EXPECT_TRUE(Root("JustBomb")) << "grass with a bomb lets its bomb go";
        }
    }
}

TEST_F(CubeControlTest, ABombCellStaysShutBesideADigAndOpensNothingItself) {
    Level("X     X\nXXDMGXX\nXXXXXXX");
    Dig(2, 1);
    Frames(1);
    EXPECT_EQ(Rows()[1], "XX MGXX");
    Dig(3, 1);  // as a blast would
    Frames(1);
    EXPECT_EQ(Rows()[1], "XX  GXX") << "a bomb cell does not open its neighbours";
    ASSERT_TRUE(Root("MineHolder"));
    EXPECT_TRUE(Root("MineHolder")->activeSelf());
}

TEST_F(CubeControlTest, TouchingOneCrackedCellCollapsesTheJoinedRegionAfterTheDelay) {
    // The character stands on (1, 1). Cracked dirt joins along row 1 and down column 3. Under
    // it a bomb cell and a spikes cell open; the gold beside and below the lowest cracked cell
    // opens as beside any destroyed cell; the bomb under plain dirt stays shut.
    CopyFixture(1, "crack.txt");
    Start(1);
    Frames(3);  // the first physics step sees the character in the touch volume
    for (auto [c, r] : {std::pair{1, 1}, {2, 1}, {3, 1}, {3, 2}}) {
        ASSERT_TRUE(Cell(c, r));
        EXPECT_TRUE(Cell(c, r)->ILongDestroid) << c << "," << r;
        EXPECT_FALSE(Cell(c, r)->gameObject()->getComponent<engine::CapsuleCollider>()->enabled());
    }
    EXPECT_FALSE(Cell(5, 1)->ILongDestroid) << "not joined";
    EXPECT_EQ(Sounds(), (Strings{"\u0421rack@T", "\u0421rack@T", "\u0421rack@T", "\u0421rack@T"}));
    EXPECT_TRUE(CellEvents().empty());

    Seconds(0.8);
    EXPECT_TRUE(CellEvents().empty());
    Seconds(0.2);
    EXPECT_EQ(CellEvents().size(), 8u);
    EXPECT_EQ(Rows(), (Strings{"X      X", "X   DDTX", "X p  MDX", "XDD DDDX", "XXXXXXXX", ""}));
    EXPECT_EQ(BrickSounds(), 1u);
}

// Runs `body` on a thread with a small stack, as a phone's might be.
void OnSmallStack(const std::function<void()>& body) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    auto run = [](void* f) -> void* {
        (*static_cast<const std::function<void()>*>(f))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&body)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

TEST_F(CubeControlTest, ALevelWideRegionOpensAndCollapsesWithoutADeepCallStack) {
    auto level = [](char fill) {
        std::string text = "X" + std::string(60, ' ') + "X\n";
        for (int r = 0; r < 60; ++r) text += "X" + std::string(60, fill) + "X\n";
        return text + std::string(62, 'X');
    };
    Level(level('N'));
    OnSmallStack([&] { Dig(1, 1); });  // the cell under the character is a hollow too
    EXPECT_EQ(CubeControl::WaitForDestroy.size(), 3600u);

    Level(level('T'));
    OnSmallStack([&] { Frames(3); });  // the character's touch collapses the whole region
    EXPECT_TRUE(Cell(60, 60)->ILongDestroid);
    Seconds(1.0);
    EXPECT_EQ(CellCount(), 61u * 2 + 62u);
}

TEST_F(CubeControlTest, ADestructionAsksForOneRebuildThatWaitsForTheDoomedCells) {
    Level("X    X\nXXDDDX\nXXXXXX");
    Frames(8);  // the first build is done
    ASSERT_TRUE(LevelGenerator::MyGraph);
    EXPECT_FALSE(LevelGenerator::NowIsGenerateGraph);
    Dig(2, 1);
    EXPECT_TRUE(LevelGenerator::NowIsGenerateGraph);
    Dig(3, 1);  // while one is pending: no second build
    Frames(6);
    EXPECT_FALSE(LevelGenerator::NowIsGenerateGraph);
    Graph whole;
    BuildWholeGraph(whole, LevelGenerator::cubes);
    auto edges = [](const Graph& g) {
        Strings out;
        for (const auto& v : g.Vertices()) {
            for (const auto& e : v->Edges) out.push_back(v->Name + ">" + e.ConnectedVertex->Name);
        }
        return out;
    };
    EXPECT_EQ(edges(*LevelGenerator::MyGraph), edges(whole));
}

}  // namespace

namespace {

// Runs one search over the level's graph to its end and returns the path, or none.
std::shared_ptr<PathInfo> SearchNow(CubeControlTest& t, const std::string& from,
                                    const std::string& to) {
    auto* o = engine::GameObject::create("Searcher");
    auto* d = o->addComponent<Dijkstra>();
    d->FindShortestPath(from, to, LevelGenerator::MyGraph);
    for (int i = 0; i < 200 && !d->ICheckPath; ++i) t.Frames(1);
    std::shared_ptr<PathInfo> path = d->NewPath;
    engine::destroy(o);
    return path;
}

TEST_F(CubeControlTest, ADugCellOpensANewWayOnceTheRebuildHasRun) {
    Level("X     X\nX  D  X\nXDDDDDX\nXXXXXXX");
    Frames(6);  // the first build
    EXPECT_FALSE(SearchNow(*this, "0101", "0501")) << "the dirt at (3, 1) is in the way";
    Dig(3, 1);
    Frames(6);  // the doomed cell goes, then the rebuild runs its rows
    EXPECT_FALSE(LevelGenerator::NowIsGenerateGraph);
    std::shared_ptr<PathInfo> path = SearchNow(*this, "0101", "0501");
    ASSERT_TRUE(path);
    EXPECT_EQ(path->Path, (Strings{"0101", "0201", "0301", "0401", "0501"}));
    EXPECT_FLOAT_EQ(path->PathWeight, 4.f);
}

}  // namespace
