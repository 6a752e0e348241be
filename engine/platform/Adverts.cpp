#include "engine/platform/Adverts.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace engine {
namespace {

// Used when no service is set: every advert stays unloaded.
class NoAdverts : public AdvertService {
    class Nothing : public Advert {
    public:
        Nothing(AdvertKind k, const std::string& id) : Advert(k, id) {}
        void load() override {}
        bool isLoaded() const override { return false; }
        void show() override {}
        void release() override {}
    };

public:
    void initialize(std::function<void()> done) override {
        // Completes within the call, so code waiting for `done` goes on without a service.
        if (done) done();
    }
    // The listener is dropped, so adverts made here never report anything, not even a failed load.
    std::shared_ptr<Advert> create(AdvertKind k, const std::string& id, AdvertListener) override {
        return std::make_shared<Nothing>(k, id);
    }
};

NoAdverts& noAdverts() {
    static NoAdverts n;
    return n;
}
// Not owned: a service that is set must outlive its use, or be unset with nullptr first.
AdvertService* gService = nullptr;

void traceAdvert(AdvertKind k, const char* what) {
    Trace::emit("advert", {{"kind", advertKindName(k)}, {"what", what}});
}

}  // namespace

const char* advertKindName(AdvertKind k) {
    return k == AdvertKind::Interstitial ? "interstitial" : "rewarded";
}

AdvertService& adverts() { return gService ? *gService : noAdverts(); }
void setAdvertService(AdvertService* service) { gService = service; }

class ScriptedAdvertService::ScriptedAdvert : public Advert {
public:
    ScriptedAdvert(AdvertKind k, const std::string& id, AdvertListener l)
        : Advert(k, id), listener(std::move(l)) {}
    // Loading finishes only when the script sends "loaded" or "failed".
    void load() override { requested = true; }
    bool isLoaded() const override { return loaded && !released; }
    void show() override {
        if (!isLoaded()) return;
        // Clearing this makes a second show do nothing, and outOfOrder refuses a new "loaded" once
        // `shown` is set.
        loaded = false;  // an advert is shown once
        shown = true;
        traceAdvert(kind(), "shown");
    }
    void release() override { released = true; }

    // Why `what` cannot happen to this advert now; empty when it can.
    std::string outOfOrder(const std::string& what) const {
        const bool rewarded = kind() == AdvertKind::Rewarded;
        if (what == "loaded" || what == "failed") {
            if (!requested) return "it was never requested";
            if (loadFailed) return "its load has failed already";
            if (shown) return "it has been shown already";
            if (loaded) return "it is loaded already";
            return "";
        }
        if (!rewarded && (what == "earned" || what == "failed-to-show"))
            return "a full-screen advert reports no such event";
        if (rewarded && what == "left") return "a rewarded advert reports no such event";
        if (!shown) return "it was never shown";
        if (what == "earned" && earned) return "its reward was earned already";
        // Services report the reward on either side of the close.
        if (ended && !(what == "earned" && *ended == "closed")) return "it has " + *ended + " already";
        if (what == "opened" && opened) return "it has opened already";
        if (what == "failed-to-show" && opened) return "it has opened already";
        return "";
    }

    AdvertListener listener;
    bool requested = false;
    bool loaded = false;
    bool loadFailed = false;
    bool shown = false;
    bool opened = false;
    bool earned = false;
    std::optional<std::string> ended;  // how a shown advert went away: "closed", ...
    bool released = false;
};

void ScriptedAdvertService::initialize(std::function<void()> done) {
    if (done) done();
}

std::shared_ptr<Advert> ScriptedAdvertService::create(AdvertKind kind, const std::string& unitId,
                                                      AdvertListener listener) {
    // The caller gets the only lasting strong reference; live_ keeps a weak one.
    auto ad = std::make_shared<ScriptedAdvert>(kind, unitId, std::move(listener));
    // Adverts of scenes long gone are forgotten: a handle that outlived its advert would keep
    // the advert's memory (made in one piece with its count) for the whole run.
    std::erase_if(live_, [](const std::weak_ptr<ScriptedAdvert>& a) { return a.expired(); });
    live_.push_back(ad);
    return ad;
}

bool ScriptedAdvertService::scriptEvent(AdvertKind kind, const std::string& what,
                                        const std::string& source) {
    const std::string event = std::string("advert ") + advertKindName(kind) + " " + what;
    const std::string named = source.empty() ? event : source + ": " + event;
    if (std::find(std::begin(kScriptedAdvertEvents), std::end(kScriptedAdvertEvents), what) ==
        std::end(kScriptedAdvertEvents)) {
        return false;
    }
    // Loading is news of the advert asked for last; everything else only an advert that was
    // shown reports, so it goes to the one shown last (after a close the game has already asked
    // for the next advert, and a late reward or a second close is news of the shown one).
    const bool ofTheShown = what != "loaded" && what != "failed";
    std::shared_ptr<ScriptedAdvert> ad, shown;
    for (auto it = live_.rbegin(); it != live_.rend() && !(ad && (shown || !ofTheShown)); ++it) {
        auto a = it->lock();
        if (!a || a->released || a->kind() != kind) continue;
        if (!ad) ad = a;
        if (!shown && a->shown) shown = a;
    }
    if (ofTheShown && shown) ad = shown;
    if (!ad) {
        Debug::log(named + ": no advert of that kind is placed");
        return false;
    }
    if (const std::string why = ad->outOfOrder(what); !why.empty()) {
        Debug::log(named + ": rejected, " + why + "; nothing changed");
        return false;
    }
    // Copy the callback first: a listener may release the advert or create the next one.
    AdvertListener l = ad->listener;
    if (what == "loaded") {
        ad->loaded = true;
        traceAdvert(kind, "loaded");
        if (l.loaded) l.loaded();
    } else if (what == "failed") {
        ad->loadFailed = true;
        traceAdvert(kind, "failed");
        if (l.failedToLoad) l.failedToLoad("no fill");
    } else if (what == "opened") {
        ad->opened = true;
        if (l.opened) l.opened();
    } else if (what == "closed") {
        ad->ended = "closed";
        traceAdvert(kind, "closed");
        if (l.closed) l.closed();
    } else if (what == "earned") {
        ad->earned = true;
        traceAdvert(kind, "earned");
        if (l.earnedReward) l.earnedReward();
    } else if (what == "failed-to-show") {
        ad->ended = "failed to show";
        traceAdvert(kind, "failed-to-show");
        if (l.failedToShow) l.failedToShow("the advert could not be shown");
    } else {
        ad->ended = "left the game";
        traceAdvert(kind, "left");
        if (l.leftApplication) l.leftApplication();
    }
    return true;
}

}  // namespace engine
