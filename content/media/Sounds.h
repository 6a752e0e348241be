#pragma once
// Stand-in sound effects and music: a short generated tone for every clip name the sound
// player loads, registered as "Audio/<name>". Each name gets its own pitch and length, so
// sounds can be told apart by ear; the two music clips are longer and loop cleanly.

namespace content {

void registerSounds();

}  // namespace content
