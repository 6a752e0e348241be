/*
 * Checks the object tree (transforms under a parent, lookup by tag and path, inherited active
 * state, change stamps) and the maths and random helpers. Each object test makes its own Engine
 * before it creates objects, so nothing carries over from one tree to the next. The maths and
 * random tests call static or free functions and need no engine.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

using engine::Engine;
using engine::GameObject;
using engine::Vec3;

namespace {

// Compares each component with an absolute tolerance of 1e-5, since rotations and scales leave
// small rounding errors that an exact comparison would reject.
bool near(const Vec3& a, const Vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-5f)); }

TEST(Objects, SetParentKeepsTheWorldPositionUnlessAskedNotTo) {
    Engine engine;
    auto* parent = GameObject::create("Parent");
    parent->setPosition({5, 2, 0});
    parent->setRotation(glm::angleAxis(glm::radians(90.f), Vec3(0, 0, 1)));
    parent->setLocalScale({2, 2, 2});
    auto* o = GameObject::create("O");
    o->setPosition({6, 2, 0});

    o->setParent(parent);
    EXPECT_TRUE(near(o->position(), {6, 2, 0}));
    EXPECT_TRUE(near(o->lossyScale(), {1, 1, 1}));
    // The world offset from the parent is (1, 0, 0). Undoing the 90 degree turn gives (0, -1, 0),
    // and undoing the scale of 2 gives (0, -0.5, 0).
    EXPECT_TRUE(near(o->localPosition(), {0, -0.5f, 0}));

    o->setParent(nullptr);
    EXPECT_TRUE(near(o->position(), {6, 2, 0}));
    EXPECT_EQ(o->parent(), nullptr);

    o->setLocalPosition({1, 0, 0});
    o->setParent(parent, false);
    EXPECT_TRUE(near(o->localPosition(), {1, 0, 0}));
    // Here the local position is kept, so the object moves in the world: (1, 0, 0) doubled is (2,
    // 0, 0), turned is (0, 2, 0), and added to (5, 2, 0) is (5, 4, 0).
    EXPECT_TRUE(near(o->position(), {5, 4, 0}));
}

TEST(Objects, FindByTagSkipsInactiveObjectsAndChildByNameFindsThem) {
    Engine engine;
    auto* first = GameObject::create("Sleeping");
    first->setTag("Player");
    // The inactive object carries the tag too and was created first, so a search that did not skip
    // it would return it instead of the second.
    first->setActive(false);
    auto* second = GameObject::create("Awake");
    second->setTag("Player");
    EXPECT_EQ(engine::findWithTag("Player"), second);
    EXPECT_EQ(engine::findWithTag("Enemy"), nullptr);
    second->setTag("Other");
    EXPECT_EQ(engine::findWithTag("Player"), nullptr);

    auto* canvas = GameObject::create("Canvas");
    auto* play = GameObject::create("PlayButtoms", canvas);
    play->setActive(false);
    auto* gold = GameObject::create("Gold", play);
    GameObject::create("NeedGold", gold);
    EXPECT_EQ(canvas->find("PlayButtoms"), play);
    EXPECT_EQ(canvas->find("PlayButtoms/Gold/NeedGold"), gold->child(0));
    EXPECT_EQ(canvas->find("PlayButtoms/Nope"), nullptr);
    EXPECT_EQ(engine.findByPath("Canvas/PlayButtoms/Gold"), gold);
    // Gold itself was never switched off; it counts as inactive because its parent is.
    EXPECT_FALSE(gold->activeInHierarchy());
}

TEST(Objects, ActiveInHierarchyFollowsTheParents) {
    Engine engine;
    auto* a = GameObject::create("A");
    auto* b = GameObject::create("B", a);
    auto* c = GameObject::create("C", b);
    a->setActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
    // Leaving the inactive parent is enough to make c active again, with no setActive call on b or
    // c.
    b->setParent(nullptr);
    EXPECT_TRUE(c->activeInHierarchy());
}

TEST(Objects, TransformStampGrowsWhenAnyAncestorMoves) {
    Engine engine;
    auto* a = GameObject::create("A");
    auto* b = GameObject::create("B", a);
    uint64_t s0 = b->transformStamp();
    a->setLocalPosition({1, 0, 0});
    uint64_t s1 = b->transformStamp();
    EXPECT_GT(s1, s0);
    auto* other = GameObject::create("Other");
    // The new parent has never been moved, yet the stamp must still rise: it may not fall back to
    // a lower value taken from the new chain.
    b->setParent(other);
    EXPECT_GT(b->transformStamp(), s1);
}

TEST(Maths, RoundingSendsHalvesToTheEvenInteger) {
    struct Case {
        double in;
        int out;
    };
    // Halves such as 2.5 are exact in binary, so they are true ties; 2.4999 and 2.5001 show that
    // values next to a tie go to the nearest integer.
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},
                          {4.2, 4}, {-4.2, -4}, {2.4999, 2}, {2.5001, 3}, {0.0, 0}, {-0.5, 0}};
    for (const Case& c : cases) EXPECT_EQ(engine::roundToInt(c.in), c.out) << c.in;
}

TEST(Maths, RotateTowardsTurnsAtMostTheGivenAngle) {
    // Facing +x, turning to -x at one radian a frame takes four frames.
    Vec3 f(1, 0, 0);
    int frames = 0;
    while (!near(f, {-1, 0, 0}) && frames < 10) {
        // Half a turn is about 3.14 radians: three calls turn 1 radian each and the fourth covers
        // the remaining 0.14 without overshooting. Opposite directions do not fix an axis by
        // themselves, hence the check on y.
        f = engine::rotateTowards(f, {-1, 0, 0}, 1.f);
        ++frames;
        EXPECT_NEAR(f.y, 0.f, 1e-5f) << "the turn stays about the vertical axis";
    }
    EXPECT_EQ(frames, 4);
}

TEST(RandomDraws, IntegerDrawsExcludeTheUpperBoundAndFloatDrawsReachBoth) {
    engine::Random::seed(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 10000; ++i) {
        int v = engine::Random::range(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 4);
        sawLow |= v == 1;
        sawHigh |= v == 3;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range returns its lower bound, the one case where the upper bound comes back.
    EXPECT_EQ(engine::Random::range(5, 5), 5);
    for (int i = 0; i < 10000; ++i) {
        float f = engine::Random::range(0.3f, 1.0f);
        ASSERT_GE(f, 0.3f);
        ASSERT_LE(f, 1.0f);
    }
    engine::Random::seed(42);
    int a = engine::Random::range(0, 1000);
    engine::Random::seed(42);
    EXPECT_EQ(engine::Random::range(0, 1000), a) << "the same seed gives the same draws";
}

}  // namespace
