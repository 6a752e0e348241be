#pragma once
// The built game, for the render tests that run it as a child process in the virtual display.

#include <string>

#include "tests/support/Sanitizer.h"

namespace testing_support {

inline const std::string kGame = std::string(GRUBDELVE_BINARY_DIR) + "/bin/grubdelve";

// In the sanitizer build the window game closes the X display as it exits, and Mesa's driver
// goes with it: what the driver leaves then comes from a library no longer loaded, which the
// leak checker cannot name, so no suppression can match it. Such child runs skip the leak
// check; the in-process render tests keep the display open and are checked (KeepDisplay.cpp).
#ifdef GRUBDELVE_ASAN
inline const std::string kWindowRunPrefix = "ASAN_OPTIONS=detect_leaks=0 ";
#else
inline const std::string kWindowRunPrefix;
#endif

}  // namespace testing_support
