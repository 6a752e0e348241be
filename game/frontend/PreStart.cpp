/*
 * Requests the main menu scene from start and keeps no state.
 */
#include "game/frontend/PreStart.h"

#include "engine/core/Engine.h"

void PreStart::start() { engine::loadScene(kMainMenuScene); }
