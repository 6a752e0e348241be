#pragma once
// The replay viewer's banner: while a recording plays in the window, a plate in the screen's
// lower left says that this is a replay, whether it is paused or at what speed it plays, and
// which keys do that. It takes no pointer and nothing of the game reads it, so the replayed
// game stays the recorded one; a scene change takes it away, and the next call puts it back.

namespace content {

// Shows (or brings up to date) the banner: `paused`, else playing at `speed` times real time.
void showReplayBanner(bool paused, int speed);

}  // namespace content
