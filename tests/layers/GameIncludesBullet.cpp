// Must not build: game code never sees Bullet.
#include <btBulletCollisionCommon.h>

float unitBox() { return btBoxShape(btVector3(1, 1, 1)).getMargin(); }
