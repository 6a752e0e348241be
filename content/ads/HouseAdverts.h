#pragma once
// The desktop's own advertising service: instead of a network's adverts it shows the game's
// "house" panels. A full-screen panel closes by itself after a short countdown, and from its
// first second on by its close button, a click anywhere or Escape; a rewarded panel grants its
// reward only when watched to the end and can be closed early (button or Escape) without it. The
// countdown runs in real time, since adverts are shown while the game is paused.

#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/Adverts.h"

namespace content {

// Puts a house panel of `kind` on screen; `finished` hears once, as it goes, whether it was
// watched to the end. The panel reports nothing else: a caller with an advert of its own (the
// house adverts below, a recorded run's stand-in) tells the game.
void showHousePanel(engine::AdvertKind kind, std::function<void(bool watched)> finished);

class HouseAdverts : public engine::AdvertService {
public:
    static constexpr double kInterstitialSeconds = 3.0;
    static constexpr double kRewardedSeconds = 5.0;
    static constexpr double kClosableAfter = 1.0;  // the full-screen panel's first second

    void initialize(std::function<void()> done) override;
    std::shared_ptr<engine::Advert> create(engine::AdvertKind kind, const std::string& unitId,
                                           engine::AdvertListener listener) override;
};

}  // namespace content
