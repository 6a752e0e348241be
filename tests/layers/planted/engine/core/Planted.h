#pragma once
// The engine knows nothing of the game.
#include <vector>
#include "game/Rules.h"
// #include "app/Main.h" is only a comment, not an include
