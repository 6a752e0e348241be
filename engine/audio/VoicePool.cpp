/*
 * Picks a channel in one pass, stopping at a free one or keeping the best candidate to cut off.
 */
#include "engine/audio/VoicePool.h"

#include <cstddef>

namespace engine {
namespace {
bool givesWayBefore(const VoiceState& a, const VoiceState& b) {
    if (a.priority != b.priority) return a.priority > b.priority;
    if (a.own != b.own) return !a.own;
    return a.started < b.started;
}
}  // namespace

int chooseVoice(const std::vector<VoiceState>& voices, int priority) {
    int victim = -1;
    for (size_t i = 0; i < voices.size(); ++i) {
        const VoiceState& v = voices[i];
        if (!v.busy) return static_cast<int>(i);
        if (victim < 0 || givesWayBefore(v, voices[victim])) victim = static_cast<int>(i);
    }
    // With a new sound at 128, a victim at 128 goes but one at 120 stays.
    if (victim >= 0 && voices[victim].priority >= priority) return victim;
    return -1;
}

}  // namespace engine
