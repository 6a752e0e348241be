#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/Adverts.h"
#include "tests/support/HeapInUse.h"

namespace {

TEST(ScriptedAdverts, AdvertsNobodyHoldsAreForgottenSoMemoryStaysFlat) {
    engine::ScriptedAdvertService ads;
    // A level scene places one advert of each kind and lets go of them when it is unloaded.
    auto level = [&] {
        auto full = ads.create(engine::AdvertKind::Interstitial, "", {});
        auto rewarded = ads.create(engine::AdvertKind::Rewarded, "", {});
        ads.scriptEvent(engine::AdvertKind::Rewarded, "loaded");
        rewarded->release();
    };
    for (int i = 0; i < 100; ++i) level();
    const size_t before = support::heapInUse();
    for (int i = 0; i < 5000; ++i) level();
    EXPECT_LE(ads.tracked(), 2u);
    EXPECT_LT(support::heapInUse(), before + 64 * 1024) << "grew by " << support::heapInUse() - before;

    // Script events still reach the advert that is held.
    auto held = ads.create(engine::AdvertKind::Rewarded, "", {});
    EXPECT_TRUE(ads.scriptEvent(engine::AdvertKind::Rewarded, "loaded"));
    EXPECT_TRUE(held->isLoaded());
}

}  // namespace
