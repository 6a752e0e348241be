#include "engine/platform/Adverts.h"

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
        if (done) done();
    }
    std::shared_ptr<Advert> create(AdvertKind k, const std::string& id, AdvertListener) override {
        return std::make_shared<Nothing>(k, id);
    }
};

NoAdverts& noAdverts() {
    static NoAdverts n;
    return n;
}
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
    void load() override { requested = true; }
    bool isLoaded() const override { return loaded && !released; }
    void show() override {
        if (!isLoaded()) return;
        loaded = false;  // an advert is shown once
        showing = true;
        traceAdvert(kind(), "shown");
    }
    void release() override { released = true; }

    AdvertListener listener;
    bool requested = false;
    bool loaded = false;
    bool showing = false;
    bool released = false;
};

void ScriptedAdvertService::initialize(std::function<void()> done) {
    if (done) done();
}

std::shared_ptr<Advert> ScriptedAdvertService::create(AdvertKind kind, const std::string& unitId,
                                                      AdvertListener listener) {
    auto ad = std::make_shared<ScriptedAdvert>(kind, unitId, std::move(listener));
    // Adverts of scenes long gone are forgotten: a handle that outlived its advert would keep
    // the advert's memory (made in one piece with its count) for the whole run.
    std::erase_if(live_, [](const std::weak_ptr<ScriptedAdvert>& a) { return a.expired(); });
    live_.push_back(ad);
    return ad;
}

bool ScriptedAdvertService::scriptEvent(AdvertKind kind, const std::string& what) {
    std::shared_ptr<ScriptedAdvert> ad;
    for (auto it = live_.rbegin(); it != live_.rend(); ++it) {
        auto a = it->lock();
        if (a && !a->released && a->kind() == kind) {
            ad = a;
            break;
        }
    }
    if (!ad) {
        Debug::log(std::string("advert ") + advertKindName(kind) + " " + what +
                   ": no advert of that kind is placed");
        return false;
    }
    // Copy the callback first: a listener may release the advert or create the next one.
    AdvertListener l = ad->listener;
    if (what == "loaded") {
        ad->loaded = true;
        traceAdvert(kind, "loaded");
        if (l.loaded) l.loaded();
    } else if (what == "failed") {
        ad->loaded = false;
        traceAdvert(kind, "failed");
        if (l.failedToLoad) l.failedToLoad("no fill");
    } else if (what == "opened") {
        if (l.opened) l.opened();
    } else if (what == "closed") {
        ad->showing = false;
        traceAdvert(kind, "closed");
        if (l.closed) l.closed();
    } else if (what == "earned") {
        traceAdvert(kind, "earned");
        if (l.earnedReward) l.earnedReward();
    } else if (what == "failed-to-show") {
        ad->showing = false;
        traceAdvert(kind, "failed-to-show");
        if (l.failedToShow) l.failedToShow("the advert could not be shown");
    } else if (what == "left") {
        traceAdvert(kind, "left");
        if (l.leftApplication) l.leftApplication();
    } else {
        return false;
    }
    return true;
}

}  // namespace engine
