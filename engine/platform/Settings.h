#pragma once
// Settings that the game needs but does not fix: the store-page address of the rate button and
// the two advert unit identifiers. They live in "settings.ini" in the data folder as
// `key = value` lines, each empty by default; an empty value means the feature does nothing
// harmful (no address is opened, a real advert network would load nothing).
//
// The file is read as a plain file of at most kMaxFileBytes: one that cannot be read so (a
// pipe, a device, a folder, a far longer file) is ignored as a whole, every setting keeps its
// default, and the debug log says so once.

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

class Settings {
public:
    static constexpr const char* kFileName = "settings.ini";
    static constexpr const char* kStorePage = "store_url";
    static constexpr const char* kInterstitialUnit = "interstitial_unit";
    static constexpr const char* kRewardedUnit = "rewarded_unit";
    // Far more than three settings ever need.
    static constexpr size_t kMaxFileBytes = 64 << 10;

    // The value for `key`, or "" when the file or the key is absent or the file cannot be read.
    static std::string get(const std::string& key);
    // Why the file in the data folder is ignored ("cannot read <path>: it is a pipe, not a
    // file; the settings keep their defaults"); nothing when it is absent or readable.
    static std::optional<std::string> problem();
};

}  // namespace engine
