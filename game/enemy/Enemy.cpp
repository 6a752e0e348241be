#include "game/enemy/Enemy.h"

int32_t Enemy::EnemyCount = 1;
