/*
 * Requests one full-screen advert at start and, once it has been shown, uses its end to trigger
 * the scene change. GameOver stores the target scene and shows the advert; the closed or
 * left-application handler then releases the advert and loads that scene. The shared pointer
 * interstitial is empty after a release, which makes GameOver return false.
 */
#include "game/ads/AdsWithoutReward.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"

AdsWithoutReward::AdsWithoutReward() : idAds(engine::Settings::get(engine::Settings::kInterstitialUnit)) {}

void AdsWithoutReward::start() { RequestInterstitial(); }

// The service may outlive this scene; the advert goes with the placement.
void AdsWithoutReward::onDestroy() { releaseAdvert(); }

void AdsWithoutReward::RequestInterstitial() {
    // The handlers hold a Ref instead of a bare this and check it on each event, so an event
    // arriving after this behaviour is gone does nothing.
    engine::Ref<AdsWithoutReward> self(this);
    auto call = [self](void (AdsWithoutReward::*handler)()) {
        return [self, handler] {
            if (AdsWithoutReward* p = self.get()) (p->*handler)();
        };
    };
    engine::AdvertListener listener;
    listener.loaded = call(&AdsWithoutReward::HandleOnAdLoaded);
    // This event carries a message that the handler does not take, so a wrapper drops it.
    listener.failedToLoad = [f = call(&AdsWithoutReward::HandleOnAdFailedToLoad)](const std::string&) { f(); };
    listener.opened = call(&AdsWithoutReward::HandleOnAdOpened);
    listener.closed = call(&AdsWithoutReward::HandleOnAdClosed);
    listener.leftApplication = call(&AdsWithoutReward::HandleOnAdLeavingApplication);
    interstitial = engine::adverts().create(engine::AdvertKind::Interstitial, idAds, std::move(listener));
    interstitial->load();
}

bool AdsWithoutReward::GameOver(int loadedLevel) {
    if (interstitial && interstitial->isLoaded()) {
        // Stored before show, because the closing handlers read it.
        levelForLoad = loadedLevel;
        interstitial->show();
        return true;
    }
    return false;
}

void AdsWithoutReward::HandleOnAdLoaded() { engine::Debug::log("HandleAdLoaded event received"); }

// No retry: for the rest of this scene there is no full-screen advert.
void AdsWithoutReward::HandleOnAdFailedToLoad() { releaseAdvert(); }

void AdsWithoutReward::HandleOnAdOpened() { engine::Debug::log("HandleAdOpened event received"); }

void AdsWithoutReward::HandleOnAdClosed() {
    releaseAdvert();
    engine::loadScene(levelForLoad);
}

void AdsWithoutReward::HandleOnAdLeavingApplication() {
    releaseAdvert();
    // The next scene must not inherit a slowed or stopped clock.
    engine::Time::setTimeScale(1.f);
    engine::loadScene(levelForLoad);
}

void AdsWithoutReward::releaseAdvert() {
    if (interstitial) {
        interstitial->release();
        interstitial.reset();
    }
}
