#pragma once
// The rewarded advert placement: a dead player may watch it to be revived. One advert is
// requested when the level starts and again after each close. The level menu polls the two
// class-level flags once per frame to learn the outcome.
//
// Services report the reward on either side of the close. The advert shown last stays heard
// after its close, until the next one is shown or the next level starts: a reward it reports
// while the level menu still waits to read the flags (WaitFinishAD still set) counts; one that
// comes after the menu has decided is ignored, so it cannot revive a later, unwatched advert.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/Adverts.h"

class Ads : public engine::Behaviour {
public:
    void start() override;

    // Shows the rewarded advert if one has loaded (true); otherwise nothing happens (false).
    bool UserChoseToWatchAd();
    // Requests the next rewarded advert; it replaces rewardedAd.
    static void CreateAndLoadRewardedAd();
    // The rewarded advert has loaded and can be shown.
    static bool RewardedAdLoaded();

    static std::shared_ptr<engine::Advert> rewardedAd;
    static bool WaitFinishAD;  // the shown advert was closed or failed to show
    static bool ADisShowed;    // the player earned the reward

private:
    // The advert shown last, kept after its close for a reward reported late.
    static std::shared_ptr<engine::Advert> lastShownAd;

    static void HandleRewardedAdLoaded();
    static void HandleRewardedAdFailedToLoad(const std::string& message);
    static void HandleRewardedAdOpening();
    static void HandleRewardedAdFailedToShow(const std::string& message);
    static void HandleUserEarnedReward();
    static void HandleRewardedAdClosed();
};
