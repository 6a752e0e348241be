#pragma once
// Which mixer channel a new sound gets. Priorities count as on AudioSource: 0 is the most
// important, 256 the least; the game's own sounds use 120 to 131, so a gold pick-up (120)
// outranks the everyday clatter (128) and the many gold pieces made at a level's start (131)
// give way first.
//
// A free channel is taken first (the lowest-numbered). When every channel is busy, the sound
// on the least important one gives way (the largest number; among equals a one-shot before a
// source's own clip, such as the music, then the one started earliest), but only to a sound
// at least as important as itself; otherwise the new sound is not played.

#include <cstdint>
#include <vector>

namespace engine {

struct VoiceState {
    bool busy = false;
    int priority = 128;
    uint64_t started = 0;  // larger: started later
    bool own = false;      // a source's own clip rather than a one-shot
};

// The channel for a new sound of `priority`, or -1 when it is not to be played.
int chooseVoice(const std::vector<VoiceState>& voices, int priority);

}  // namespace engine
