#pragma once
// The full-screen advert placement of the level scene: one advert requested when the level
// starts, shown before a scene change when the level menu asks for it; when the advert goes
// away the scene that was asked for is loaded.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/Adverts.h"

class AdsWithoutReward : public engine::Behaviour {
public:
    AdsWithoutReward();
    void start() override;
    void onDestroy() override;

    // Shows the advert if it has loaded and takes over loading scene `loadedLevel` (true);
    // otherwise does nothing and the caller loads the scene itself (false).
    bool GameOver(int loadedLevel);

    std::shared_ptr<engine::Advert> interstitial;
    int levelForLoad = 0;
    const std::string idAds;

private:
    void RequestInterstitial();
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad();
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();
    void releaseAdvert();
};
