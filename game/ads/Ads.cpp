/*
 * Keeps one rewarded advert at hand and turns the service's events into two polled flags. start
 * clears the flags and requests the first advert, UserChoseToWatchAd shows it once it has loaded,
 * and closing it requests the next. The handlers, the advert and the flags are static, so an event
 * needs no live Ads object to reach them.
 */
#include "game/ads/Ads.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

std::shared_ptr<engine::Advert> Ads::rewardedAd;
bool Ads::WaitFinishAD = false;
bool Ads::ADisShowed = false;

void Ads::start() {
    // Static values outlive a level, so without this reset the outcome of an earlier advert would
    // be read as this level's.
    WaitFinishAD = false;
    ADisShowed = false;
    engine::adverts().initialize([] {});
    CreateAndLoadRewardedAd();
}

void Ads::CreateAndLoadRewardedAd() {
    // The previous advert is done with: no more of its events should reach the placement.
    if (rewardedAd) rewardedAd->release();
    engine::AdvertListener listener;
    listener.loaded = HandleRewardedAdLoaded;
    listener.failedToLoad = HandleRewardedAdFailedToLoad;
    listener.opened = HandleRewardedAdOpening;
    listener.failedToShow = HandleRewardedAdFailedToShow;
    listener.earnedReward = HandleUserEarnedReward;
    listener.closed = HandleRewardedAdClosed;
    rewardedAd = engine::adverts().create(engine::AdvertKind::Rewarded,
                                          engine::Settings::get(engine::Settings::kRewardedUnit),
                                          std::move(listener));
    rewardedAd->load();
}

bool Ads::RewardedAdLoaded() { return rewardedAd && rewardedAd->isLoaded(); }

bool Ads::UserChoseToWatchAd() {
    if (RewardedAdLoaded()) {
        rewardedAd->show();
        return true;
    }
    return false;
}

void Ads::HandleRewardedAdLoaded() { engine::Debug::log("HandleRewardedAdLoaded event received"); }

void Ads::HandleRewardedAdFailedToLoad(const std::string& message) {
    engine::Debug::log("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void Ads::HandleRewardedAdOpening() { engine::Debug::log("HandleRewardedAdOpening event received"); }

void Ads::HandleRewardedAdFailedToShow(const std::string& message) {
    // A failed show ends the wait as well, but leaves ADisShowed alone, so it grants no reward.
    WaitFinishAD = true;
    engine::Debug::log("HandleRewardedAdFailedToShow event received with message: " + message);
}

void Ads::HandleUserEarnedReward() { ADisShowed = true; }

void Ads::HandleRewardedAdClosed() {
    // Set with or without a reward; ADisShowed tells the two apart.
    WaitFinishAD = true;
    engine::Debug::log("HandleRewardedAdClosed event received");
    CreateAndLoadRewardedAd();
}
