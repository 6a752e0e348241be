// The scripted advertising service keeps to the order of events a real service keeps: an event
// out of that order is rejected with one log line and changes nothing.

#include "engine/platform/Adverts.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "tests/support/HeapInUse.h"

namespace {

using engine::AdvertKind;

// Fixture that drives a scripted service and records its three visible effects apart: log lines,
// listener calls and trace events. A test can then prove that a rejected event logs one line but
// reaches neither a listener nor the trace.
struct AdvertsTest : ::testing::Test {
    engine::ScriptedAdvertService service;
    std::vector<std::string> log;     // the debug log
    std::vector<std::string> calls;   // the listener calls
    std::vector<std::string> traced;  // "advert" trace events, by their `what`
    int sink = 0;

    void SetUp() override {
        // The lambda captures this fixture, so the returned handle is kept and TearDown removes
        // the sink by it. Otherwise a later test's log line would be pushed into a destroyed
        // vector.
        sink = engine::Debug::addSink([this](const std::string& l) { log.push_back(l); });
        engine::Trace::setSink([this](std::string_view ev, const std::vector<engine::TraceField>& f) {
            if (ev != "advert") return;
            for (const auto& field : f)
                if (field.key == "what") traced.push_back(std::get<std::string>(field.value));
        });
    }
    void TearDown() override {
        engine::Debug::removeSink(sink);
        // setSink holds a callback that captures this fixture too. Passing an empty one replaces
        // it before the fixture dies.
        engine::Trace::setSink({});
    }

    // Places an advert as the game does, creating it with a full listener and then asking it to
    // load, so that script events have something to answer. Each callback records the same word
    // the script uses for its event, such as "left" for leftApplication, which lets the tests
    // compare calls with steps directly. The caller must keep the returned pointer, because the
    // service forgets adverts nobody holds.
    std::shared_ptr<engine::Advert> place(AdvertKind kind) {
        engine::AdvertListener l;
        l.loaded = [this] { calls.push_back("loaded"); };
        l.failedToLoad = [this](const std::string&) { calls.push_back("failed"); };
        l.opened = [this] { calls.push_back("opened"); };
        l.closed = [this] { calls.push_back("closed"); };
        l.leftApplication = [this] { calls.push_back("left"); };
        l.failedToShow = [this](const std::string&) { calls.push_back("failed-to-show"); };
        l.earnedReward = [this] { calls.push_back("earned"); };
        auto ad = service.create(kind, "", std::move(l));
        ad->load();
        return ad;
    }
};

// A run of steps on one advert: "show" is the game showing it, anything else a script event;
// an event marked with a leading '!' must be rejected.
struct Order {
    const char* name;
    // Used twice: to create the advert and to address the script events to it.
    AdvertKind kind;
    std::vector<std::string> steps;
    const char* why;  // the reason the log gives for the one rejected event ("" for none)
};

const Order kOrders[] = {
    // What real services do.
    {"full-screen shown and closed", AdvertKind::Interstitial,
     {"loaded", "show", "opened", "closed"}, ""},
    {"full-screen followed out of the game", AdvertKind::Interstitial,
     {"loaded", "show", "opened", "left"}, ""},
    {"full-screen that does not load", AdvertKind::Interstitial, {"failed"}, ""},
    {"rewarded watched to the end", AdvertKind::Rewarded,
     {"loaded", "show", "opened", "earned", "closed"}, ""},
    {"rewarded closed early, no open reported", AdvertKind::Rewarded, {"loaded", "show", "closed"},
     ""},
    {"rewarded that cannot be shown", AdvertKind::Rewarded, {"loaded", "show", "failed-to-show"}, ""},
    {"rewarded whose reward comes after the close", AdvertKind::Rewarded,
     {"loaded", "show", "opened", "closed", "earned"}, ""},
    // What they never do.
    {"closed before it was shown", AdvertKind::Interstitial, {"loaded", "!closed"},
     "it was never shown"},
    {"closed before it was even loaded", AdvertKind::Interstitial, {"!closed"},
     "it was never shown"},
    {"opened without being shown", AdvertKind::Interstitial, {"loaded", "!opened"},
     "it was never shown"},
    {"left without being shown", AdvertKind::Interstitial, {"!left"}, "it was never shown"},
    {"closed twice", AdvertKind::Rewarded, {"loaded", "show", "closed", "!closed"},
     "it has closed already"},
    {"loaded twice", AdvertKind::Rewarded, {"loaded", "!loaded"}, "it is loaded already"},
    {"loaded after a failed load", AdvertKind::Rewarded, {"failed", "!loaded"},
     "its load has failed already"},
    {"loaded again after being shown", AdvertKind::Rewarded, {"loaded", "show", "!loaded"},
     "it has been shown already"},
    {"a reward never shown", AdvertKind::Rewarded, {"loaded", "!earned"}, "it was never shown"},
    {"a reward twice", AdvertKind::Rewarded, {"loaded", "show", "earned", "!earned"},
     "its reward was earned already"},
    {"a reward before and after the close", AdvertKind::Rewarded,
     {"loaded", "show", "earned", "closed", "!earned"}, "its reward was earned already"},
    {"a reward twice after the close", AdvertKind::Rewarded,
     {"loaded", "show", "closed", "earned", "!earned"}, "its reward was earned already"},
    {"a reward after failing to show", AdvertKind::Rewarded, {"loaded", "show", "failed-to-show", "!earned"},
     "it has failed to show already"},
    {"opened after the close", AdvertKind::Rewarded, {"loaded", "show", "closed", "!opened"},
     "it has closed already"},
    {"failing to show after it opened", AdvertKind::Rewarded,
     {"loaded", "show", "opened", "!failed-to-show"}, "it has opened already"},
    {"opened twice", AdvertKind::Rewarded, {"loaded", "show", "opened", "!opened"},
     "it has opened already"},
    {"a full-screen reward", AdvertKind::Interstitial, {"loaded", "show", "!earned"},
     "a full-screen advert reports no such event"},
    {"a full-screen failing to show", AdvertKind::Interstitial, {"loaded", "show", "!failed-to-show"},
     "a full-screen advert reports no such event"},
    {"a rewarded advert leaving the game", AdvertKind::Rewarded, {"loaded", "show", "!left"},
     "a rewarded advert reports no such event"},
};

TEST_F(AdvertsTest, EventsInTheOrderOfARealServiceAreTakenAndOthersRejectedChangingNothing) {
    // The runs share the fixture's service, so the three records are emptied here and the advert
    // is released at the end of each run. What one run leaves behind must not count in the next.
    for (const Order& run : kOrders) {
        SCOPED_TRACE(run.name);
        log.clear();
        calls.clear();
        traced.clear();
        auto ad = place(run.kind);
        std::vector<std::string> expectedCalls;
        int line = 0;
        for (const std::string& step : run.steps) {
            ++line;
            if (step == "show") {
                // Nothing is added to expectedCalls here, so a listener call made by showing would
                // fail the comparison at the next step.
                ad->show();  // the game shows it: no listener call
                continue;
            }
            const bool rejected = step[0] == '!';
            const std::string what = rejected ? step.substr(1) : step;
            // The loaded state and the trace length are taken before the event, since a rejected
            // event has to leave both as they were, whatever they were.
            const bool wasLoaded = ad->isLoaded();
            const size_t traceBefore = traced.size();
            const bool taken = service.scriptEvent(run.kind, what, "script line " + std::to_string(line));
            EXPECT_EQ(taken, !rejected) << what;
            if (rejected) {
                const std::string expected = "script line " + std::to_string(line) + ": advert " +
                                             engine::advertKindName(run.kind) + " " + what +
                                             ": rejected, " + run.why + "; nothing changed";
                // The log was emptied at the start of the run, so comparing all of it also proves
                // that the accepted steps before this one logged nothing.
                EXPECT_EQ(log, std::vector<std::string>{expected});
                EXPECT_EQ(calls, expectedCalls) << "no listener is called";
                EXPECT_EQ(traced.size(), traceBefore) << "no advert event is traced";
                EXPECT_EQ(ad->isLoaded(), wasLoaded);
            } else {
                // The whole list is compared after each accepted event, so a missing, doubled or
                // misordered call shows up at the step that caused it.
                expectedCalls.push_back(what);
                EXPECT_EQ(calls, expectedCalls);
            }
        }
        if (*run.why == 0) {
            // The message is evaluated only when the check fails, and then the log has a first
            // line, so front() never runs on an empty vector.
            EXPECT_TRUE(log.empty()) << log.front();
        }
        ad->release();
    }
}

// The advert is released but still held by the local pointer, so it is the release, and not the
// end of the object, that makes it count as no longer placed.
TEST_F(AdvertsTest, AnEventForAKindWithNoAdvertPlacedIsNamedInTheLog) {
    auto ad = place(AdvertKind::Rewarded);
    ad->release();
    EXPECT_FALSE(service.scriptEvent(AdvertKind::Rewarded, "loaded", "script line 4"));
    // Without the third argument the log line has no "script line" prefix and starts at "advert".
    EXPECT_FALSE(service.scriptEvent(AdvertKind::Interstitial, "closed"));
    EXPECT_EQ(log, (std::vector<std::string>{
                       "script line 4: advert rewarded loaded: no advert of that kind is placed",
                       "advert interstitial closed: no advert of that kind is placed"}));
    EXPECT_TRUE(calls.empty());
}

// A placement asks for its next advert as soon as the shown one closes: news of loading goes to
// the new one, news only a shown advert has (a late reward, a second close) to the shown one,
// until the next one is shown.
TEST_F(AdvertsTest, LoadingReachesTheAdvertAskedForLastTheRestTheOneShownLast) {
    auto first = place(AdvertKind::Rewarded);
    service.scriptEvent(AdvertKind::Rewarded, "loaded");
    first->show();
    service.scriptEvent(AdvertKind::Rewarded, "closed");
    auto second = place(AdvertKind::Rewarded);
    calls.clear();
    EXPECT_FALSE(service.scriptEvent(AdvertKind::Rewarded, "closed", "script line 5"));
    EXPECT_EQ(log, std::vector<std::string>{
                       "script line 5: advert rewarded closed: rejected, it has closed already; nothing changed"})
        << "the real reason: the shown advert closed already";
    EXPECT_TRUE(service.scriptEvent(AdvertKind::Rewarded, "earned")) << "the shown advert's late reward";
    EXPECT_TRUE(service.scriptEvent(AdvertKind::Rewarded, "loaded"));
    EXPECT_EQ(calls, (std::vector<std::string>{"earned", "loaded"}));
    EXPECT_TRUE(second->isLoaded());
    EXPECT_FALSE(first->isLoaded());

    // Once the next advert is shown, the news is of that one.
    second->show();
    calls.clear();
    EXPECT_TRUE(service.scriptEvent(AdvertKind::Rewarded, "closed"));
    EXPECT_TRUE(service.scriptEvent(AdvertKind::Rewarded, "earned"));
    EXPECT_EQ(calls, (std::vector<std::string>{"closed", "earned"}));

    // A shown advert the game released hears nothing more; the newest one is told.
    auto third = place(AdvertKind::Rewarded);
    first->release();
    second->release();
    log.clear();
    EXPECT_FALSE(service.scriptEvent(AdvertKind::Rewarded, "earned", "script line 9"));
    EXPECT_EQ(log, std::vector<std::string>{
                       "script line 9: advert rewarded earned: rejected, it was never shown; nothing changed"});
}

// A plain TEST with its own service, not the fixture, so no growing log, call or trace vectors are
// counted in the heap figures.
TEST(ScriptedAdverts, AdvertsNobodyHoldsAreForgottenSoMemoryStaysFlat) {
    engine::ScriptedAdvertService ads;
    // A level scene places one advert of each kind and lets go of them when it is unloaded.
    auto level = [&] {
        auto full = ads.create(AdvertKind::Interstitial, "", {});
        auto rewarded = ads.create(AdvertKind::Rewarded, "", {});
        full->load();
        rewarded->load();
        ads.scriptEvent(AdvertKind::Rewarded, "loaded");
        // Only the rewarded advert is released. The full-screen one is merely dropped when the
        // lambda returns, so both ways of letting go are covered.
        rewarded->release();
    };
    // A hundred rounds first let containers and one-time allocations reach their steady size, so
    // the baseline holds only what later rounds should not add to.
    for (int i = 0; i < 100; ++i) level();
    const size_t before = support::heapInUse();
    for (int i = 0; i < 5000; ++i) level();
    // Over 10000 adverts have been made by now. The limit of two leaves room for the last level's
    // pair to be still on the list.
    EXPECT_LE(ads.tracked(), 2u);
    // 64 KiB over 5000 rounds is about 13 bytes a round, so even one small object left behind per
    // level would go over it.
    EXPECT_LT(support::heapInUse(), before + 64 * 1024) << "grew by " << support::heapInUse() - before;

    // Script events still reach the advert that is held.
    auto held = ads.create(AdvertKind::Rewarded, "", {});
    held->load();
    EXPECT_TRUE(ads.scriptEvent(AdvertKind::Rewarded, "loaded"));
    EXPECT_TRUE(held->isLoaded());
}

}  // namespace
