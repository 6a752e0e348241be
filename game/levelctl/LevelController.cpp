#include "game/levelctl/LevelController.h"

int32_t LevelController::GoldNeed = 0;
