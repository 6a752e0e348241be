#pragma once
// The application as the platform sees it: asking it to quit, and opening an external address
// (a store page) with the desktop's handler for it.
//
// Both report in the trace: `quit` once, when the quit is first asked for; `url` with the
// address every time one is asked for, also when nothing is opened. Only http and https
// addresses are handed on, through SDL (which starts the desktop's opener directly, never
// through a shell); opening is switched off until a run with a desktop switches it on, so tests
// and headless runs never start a browser.

#include <string>

namespace engine {

class Application {
public:
    // Asks the run to end after the current frame. The window game and the headless driver
    // stop their frame loops once they see it.
    static void quit();
    static bool quitRequested();

    // Opens `address` with the platform's handler. Empty, or not an http(s) address, opens
    // nothing (the latter with a log line). Returns whether the address was handed on.
    static bool openUrl(const std::string& address);
    // Whether openUrl hands addresses on to the desktop (off by default).
    static void setUrlOpening(bool on);

    // Back to the state of a new run (no quit asked for, opening off).
    static void reset();
};

}  // namespace engine
