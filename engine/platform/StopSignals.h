#pragma once
// Ctrl-C, SIGTERM and SIGHUP while a run holds something it must clean up (a replay's
// temporary data folder). Once caught, the first such signal is only noted: the run stops at its
// next frame and cleans up, and then finish() ends the process by that same signal, as it would
// have ended at once. A second signal ends the process at once.

namespace engine {

class StopSignals {
public:
    // From now on the three signals are caught (again, if they were released).
    static void catchThem();
    // The signal caught since, or 0.
    static int caught();
    // The signals go back to their defaults; if one was caught, it is raised again now.
    static void finish();
};

}  // namespace engine
