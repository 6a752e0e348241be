#pragma once
// Settings that the game needs but does not fix: the store-page address of the rate button and
// the two advert unit identifiers. They live in "settings.ini" in the data folder as
// `key = value` lines, each empty by default; an empty value means the feature does nothing
// harmful (no address is opened, a real advert network would load nothing).

#include <string>

namespace engine {

class Settings {
public:
    static constexpr const char* kStorePage = "store_url";
    static constexpr const char* kInterstitialUnit = "interstitial_unit";
    static constexpr const char* kRewardedUnit = "rewarded_unit";

    // The value for `key`, or "" when the file or the key is absent or unreadable.
    static std::string get(const std::string& key);
};

}  // namespace engine
