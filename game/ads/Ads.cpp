#include "game/ads/Ads.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

std::shared_ptr<engine::Advert> Ads::rewardedAd;
bool Ads::WaitFinishAD = false;
bool Ads::ADisShowed = false;
std::shared_ptr<engine::Advert> Ads::lastShownAd;

namespace {

void release(std::shared_ptr<engine::Advert>& ad) {
    if (ad) ad->release();
    ad.reset();
}

}  // namespace

void Ads::start() {
    WaitFinishAD = false;
    ADisShowed = false;
    release(lastShownAd);  // the last level's adverts are done with
    engine::adverts().initialize([] {});
    CreateAndLoadRewardedAd();
}

void Ads::CreateAndLoadRewardedAd() {
    // An advert that was never shown is done with: no more of its events should reach the
    // placement. The one shown last is still heard (lastShownAd).
    if (rewardedAd && rewardedAd != lastShownAd) rewardedAd->release();
    engine::AdvertListener listener;
    listener.loaded = HandleRewardedAdLoaded;
    listener.failedToLoad = HandleRewardedAdFailedToLoad;
    listener.opened = HandleRewardedAdOpening;
    listener.failedToShow = HandleRewardedAdFailedToShow;
    // A reward reported after the close counts only while the level menu has still to read it.
    auto closed = std::make_shared<bool>(false);
    listener.earnedReward = [closed] {
        if (*closed && !WaitFinishAD) {
            engine::Debug::log("HandleUserEarnedReward event received after the revive was decided: ignored");
            return;
        }
        HandleUserEarnedReward();
    };
    listener.closed = [closed] {
        *closed = true;
        HandleRewardedAdClosed();
    };
    rewardedAd = engine::adverts().create(engine::AdvertKind::Rewarded,
                                          engine::Settings::get(engine::Settings::kRewardedUnit),
                                          std::move(listener));
    rewardedAd->load();
}

bool Ads::RewardedAdLoaded() { return rewardedAd && rewardedAd->isLoaded(); }

bool Ads::UserChoseToWatchAd() {
    if (RewardedAdLoaded()) {
        // From now on only this advert's reward counts.
        if (lastShownAd != rewardedAd) release(lastShownAd);
        lastShownAd = rewardedAd;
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
