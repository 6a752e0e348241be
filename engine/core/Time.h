#pragma once
// The clocks of the running engine, as game code reads them.
//
// Game time follows the global time scale; at scale 0 it stands still (and so do game-time
// waits, fuses, motion and physics steps) while real time goes on.

#include <cstdint>

namespace engine {

class Time {
public:
    // Seconds of game time this frame took; inside a physics step, the fixed step length.
    static float deltaTime();
    // Game time at this frame (inside a physics step: the time of that step).
    static double time();
    // Real seconds this frame took, whatever the time scale.
    static float unscaledDeltaTime();
    // Real seconds since the engine started.
    static double realtimeSinceStartup();
    static float timeScale();
    static void setTimeScale(float scale);
    // Length of one physics step in game seconds (50 steps per second).
    static float fixedDeltaTime();
    static uint64_t frameCount();
    static bool inFixedStep();
};

}  // namespace engine
