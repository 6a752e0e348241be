#include "engine/platform/StopSignals.h"

#include <signal.h>

namespace engine {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
volatile sig_atomic_t caughtSignal = 0;

void note(int signal) { caughtSignal = signal; }

void setAction(void (*handler)(int), int flags) {
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    for (int s : kSignals) sigaction(s, &action, nullptr);
}

}  // namespace

// Without SA_RESTART a blocked write gives up, so the run reaches its next check; with
// SA_RESETHAND the next signal finds the default action.
void StopSignals::catchThem() {
    caughtSignal = 0;
    setAction(note, SA_RESETHAND);
}

int StopSignals::caught() { return caughtSignal; }

void StopSignals::finish() {
    setAction(SIG_DFL, 0);
    if (const int s = caughtSignal) {
        caughtSignal = 0;
        raise(s);
    }
}

}  // namespace engine
