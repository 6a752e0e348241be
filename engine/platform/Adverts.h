#pragma once
// The advertising service, as the game places its adverts: full-screen adverts and rewarded
// adverts, each created for an ad unit identifier, loaded, shown once and released. The
// service reports what happens through the listener given at creation; the game learns of an
// outcome only through those calls.
//
// Two stand-ins serve this build: a scripted one for headless runs (the input script says when
// an advert loads, opens, closes, earns its reward or fails) and the desktop's own "house"
// panels (content). A real network's adapter would plug in the same way.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AdvertKind { Interstitial, Rewarded };
const char* advertKindName(AdvertKind k);  // "interstitial", "rewarded"

struct AdvertListener {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void()> leftApplication;                        // full-screen adverts
    std::function<void(const std::string& message)> failedToShow;  // rewarded adverts
    std::function<void()> earnedReward;                            // rewarded adverts
};

class Advert {
public:
    virtual ~Advert() = default;
    AdvertKind kind() const { return kind_; }
    const std::string& unitId() const { return unitId_; }
    // Starts loading with a default request.
    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    // Shows a loaded advert; does nothing otherwise.
    virtual void show() = 0;
    // Gives the advert back; no listener call comes after this.
    virtual void release() = 0;

protected:
    Advert(AdvertKind kind, std::string unitId) : kind_(kind), unitId_(std::move(unitId)) {}

private:
    AdvertKind kind_;
    std::string unitId_;
};

class AdvertService {
public:
    virtual ~AdvertService() = default;
    virtual void initialize(std::function<void()> done) = 0;
    virtual std::shared_ptr<Advert> create(AdvertKind kind, const std::string& unitId,
                                           AdvertListener listener) = 0;
};

// The service of this run. Without one set, adverts never load.
AdvertService& adverts();
void setAdvertService(AdvertService* service);  // nullptr: the never-loading service

// The headless stand-in: adverts load, open, close, earn and fail when the script says so.
// Script events reach an advert of that kind that is not released: "loaded" and "failed" the
// one created last; the others, which only a shown advert reports, the one shown last (or, when
// none was shown, the one created last, which rejects them).
//
// It keeps to the order of events a real service keeps, so that a script cannot drive the game
// into a state no player could reach. An advert's life: requested (load) -> "loaded" or
// "failed"; a loaded advert the game shows -> "opened" (optional, once) -> one ending: "closed",
// "failed-to-show" (rewarded only, before "opened") or "left" (full-screen only). A rewarded
// advert reports "earned" once, before its "closed" or after it, as real services do: after the
// close it is still taken, until the game shows the next advert of its kind (or releases this
// one). An event out of that order is rejected: one log line names it and why, no listener is
// called, nothing changes.
// Every event a script may give an advert, by its word in the script.
inline constexpr const char* kScriptedAdvertEvents[] = {"loaded", "failed", "opened", "closed",
                                                        "earned", "failed-to-show", "left"};

class ScriptedAdvertService : public AdvertService {
public:
    void initialize(std::function<void()> done) override;
    std::shared_ptr<Advert> create(AdvertKind kind, const std::string& unitId,
                                   AdvertListener listener) override;
    // what: one of kScriptedAdvertEvents.
    // Returns false (and logs, the line starting with `source` when given, e.g. "script line
    // 7") when no advert of that kind is waiting for it or the event is out of order.
    bool scriptEvent(AdvertKind kind, const std::string& what, const std::string& source = "");
    // How many adverts the service still keeps track of (those someone still holds).
    size_t tracked() const { return live_.size(); }

private:
    class ScriptedAdvert;
    std::vector<std::weak_ptr<ScriptedAdvert>> live_;
};

}  // namespace engine
