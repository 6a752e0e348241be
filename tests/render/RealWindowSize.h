#pragma once
// The size the X server really gave the current window, which is what the player sees; SDL
// may believe another (a fullscreen request that nobody carried out). Apart from the tests that
// use it, as Xlib's names clash with the engine's.

namespace testing_support {

// False where the window is no X11 window.
bool realWindowSize(int* width, int* height);

}  // namespace testing_support
