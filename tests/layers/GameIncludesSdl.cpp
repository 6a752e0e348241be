// Must not build: game code never sees SDL.
#include <SDL.h>

int windowFlags() { return SDL_WINDOW_SHOWN; }
