#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::vector<AudioListener*>& live() {
    static std::vector<AudioListener*> v;
    return v;
}

void forget(AudioListener* l) {
    auto& v = live();
    v.erase(std::remove(v.begin(), v.end(), l), v.end());
}

}  // namespace

AudioListener::~AudioListener() { forget(this); }

void AudioListener::onEnable() {
    forget(this);
    live().push_back(this);
}

void AudioListener::onDisable() { forget(this); }

AudioListener* AudioListener::current() { return live().empty() ? nullptr : live().back(); }

StereoGains AudioListener::gainsFor(float offsetX, float width) {
    if (width <= 0.f) return {};
    const float p = std::clamp(offsetX / width, -1.f, 1.f);
    // The near side stays whole, so a sound in the middle is as loud as it ever was.
    return {1.f - (1.f - kFarSide) * std::max(0.f, p), 1.f - (1.f - kFarSide) * std::max(0.f, -p)};
}

}  // namespace engine
