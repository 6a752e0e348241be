#pragma once
// How long ago the program started, in milliseconds: from the moment the system started the
// process (its loading and static initialisation included), to tell how long the window game
// takes to show its first frame. Read from the system's accounting of the process, in its
// units (a hundredth of a second on Linux); -1 where that cannot be read.

namespace app {

double millisecondsSinceProcessStart();

}  // namespace app
