// Must not build: game code never sees the sound library.
#include <SDL_mixer.h>

int channels() { return Mix_AllocateChannels(-1); }
