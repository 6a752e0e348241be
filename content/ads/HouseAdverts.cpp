#include "content/ads/HouseAdverts.h"

#include <cmath>

#include "content/ui/Icons.h"
#include "content/ui/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/lang/Localization.h"

namespace content {
namespace {

constexpr int kPanelSortOrder = 100;  // above every screen of the game

// The panel on screen: counts down in real time and reports the outcome once.
class HousePanel : public engine::Behaviour {
public:
    std::function<void(bool watched)> done;
    double seconds = 0.0;
    engine::Ref<engine::Text> countdown;
    // The full-screen panel's close button, shown once the panel has been up a moment.
    engine::Ref<engine::GameObject> closer;
    void start() override { shownAt_ = engine::Time::realtimeSinceStartup(); }
    void update() override;
    void closeEarly();
    // A click on the backdrop: closes a full-screen panel once its close button shows.
    void backdropClicked();

private:
    void finish(bool watched);
    double shownAt_ = 0.0;
    bool done_ = false;
};

class HouseAdvert : public engine::Advert, public std::enable_shared_from_this<HouseAdvert> {
public:
    HouseAdvert(engine::AdvertKind k, const std::string& id, engine::AdvertListener l)
        : Advert(k, id), listener_(std::move(l)) {}

    // The house adverts are always at hand: loading succeeds at once.
    void load() override {
        if (released_) return;
        loaded_ = true;
        if (listener_.loaded) listener_.loaded();
    }
    bool isLoaded() const override { return loaded_ && !released_; }
    void show() override;
    void release() override { released_ = true; }

    void finished(bool watched) {
        if (released_) return;
        engine::AdvertListener l = listener_;
        bool rewarded = kind() == engine::AdvertKind::Rewarded;
        if (rewarded && watched) {
            engine::Trace::emit("advert", {{"kind", "rewarded"}, {"what", "earned"}});
            if (l.earnedReward) l.earnedReward();
        }
        engine::Trace::emit("advert", {{"kind", engine::advertKindName(kind())}, {"what", "closed"}});
        if (l.closed) l.closed();
    }

private:
    engine::AdvertListener listener_;
    bool loaded_ = false;
    bool released_ = false;
};

void HouseAdvert::show() {
    if (!isLoaded()) return;
    loaded_ = false;  // shown once
    engine::Trace::emit("advert", {{"kind", engine::advertKindName(kind())}, {"what", "shown"}});
    if (listener_.opened) listener_.opened();
    std::weak_ptr<HouseAdvert> self = weak_from_this();
    showHousePanel(kind(), [self](bool watched) {
        if (auto a = self.lock()) a->finished(watched);
    });
}

void HousePanel::update() {
    const double up = engine::Time::realtimeSinceStartup() - shownAt_;
    if (up >= HouseAdverts::kClosableAfter) {
        if (engine::GameObject* c = closer.get(); c && !c->activeSelf()) c->setActive(true);
    }
    double left = seconds - up;
    if (engine::Text* t = countdown.get()) t->setText(std::to_string(static_cast<int>(std::ceil(std::max(left, 0.0)))));
    if (left <= 0.0) finish(true);
}

void HousePanel::closeEarly() { finish(false); }

void HousePanel::backdropClicked() {
    if (engine::GameObject* c = closer.get(); c && c->activeSelf()) closeEarly();
}

void HousePanel::finish(bool watched) {
    if (done_) return;
    done_ = true;
    engine::destroy(gameObject());
    if (done) done(watched);
}

}  // namespace

void showHousePanel(engine::AdvertKind kind, std::function<void(bool watched)> finished) {
    bool rewarded = kind == engine::AdvertKind::Rewarded;

    engine::GameObject* canvas = makeScreenCanvas("HouseAdvert", kPanelSortOrder);
    // A real full-screen advert takes all input: the game behind it hears no key, axis,
    // controller or pointer while it is up; its own close button and Escape still work.
    canvas->getComponent<engine::Canvas>()->setTakesAllInput(true);
    auto* panel = canvas->addComponent<HousePanel>();
    engine::Ref<HousePanel> p(panel);
    // The backdrop covers the game wholly (the menu it opened from would show through and muddle
    // the advert); a click on it closes the full-screen panel once that may be closed.
    makeButton("Backdrop", canvas, fill(), {0.07f, 0.05f, 0.03f, 1.f}, "", [p] {
        if (HousePanel* h = p.get()) h->backdropClicked();
    });
    makeLabel("Title", canvas, pinned({.anchor = {0.5f, 0.65f}, .size = {900, 120}, .pivot = point::kCentre}), Localization::Get("Grubdelve"), 96);
    makeLabel("Pitch", canvas, pinned({.anchor = point::kCentre, .size = {900, 60}}),
              Localization::Get(rewarded ? "AdvertRewardedPitch" : "AdvertPitch"), 36);
    panel->done = std::move(finished);
    panel->seconds = rewarded ? HouseAdverts::kRewardedSeconds : HouseAdverts::kInterstitialSeconds;
    panel->countdown = makeLabel("Countdown", canvas, pinned({.anchor = {0.5f, 0.3f}, .size = {300, 80}, .pivot = point::kCentre}), "", 48);
    // The rewarded panel can be closed at once, giving up the reward; the full-screen one after
    // its first second. Escape (a controller's Back) closes as the button does.
    engine::Button* close = makeButton("Close", canvas, pinned({.anchor = point::kTopRight, .offset = {-20, -20}, .size = {80, 80}}),
                                       {0.4f, 0.1f, 0.1f, 1.f}, "", [p] {
                                           if (HousePanel* h = p.get()) h->closeEarly();
                                       });
    makeIcon("Icon", close->gameObject(), fill(), icon::kClose);
    addKeys(close, {{engine::Key::Escape}, {0.f, 0.5f}, {-50.f, 0.f}, kPanelSortOrder});
    if (!rewarded) {
        close->gameObject()->setActive(false);
        panel->closer = close->gameObject();
    }
}

void HouseAdverts::initialize(std::function<void()> done) {
    if (done) done();
}

std::shared_ptr<engine::Advert> HouseAdverts::create(engine::AdvertKind kind, const std::string& unitId,
                                                     engine::AdvertListener listener) {
    return std::make_shared<HouseAdvert>(kind, unitId, std::move(listener));
}

}  // namespace content
