#pragma once
// Whether a window manager looks after the desktop window: without one (a plain X server, as a
// kiosk or a test display has it) nobody carries out a fullscreen request, although SDL takes
// it as done. Kept apart from Window.cpp, as Xlib's names would clash with the engine's.

struct SDL_Window;

namespace engine {

// True where a window manager runs on the window's X display (one that follows the desktop's
// conventions says so on the root window), and on any other kind of display.
bool windowManagerRuns(SDL_Window* window);

}  // namespace engine
