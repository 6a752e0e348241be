/*
 * Forwards clock reads and time-scale changes to the running Engine, so no time is stored here and
 * game code needs no Engine header; the fixed step length is a constant and needs no engine
 * instance.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::deltaTime() { return Engine::get().deltaTime(); }
double Time::time() { return Engine::get().time(); }
float Time::unscaledDeltaTime() { return Engine::get().unscaledDeltaTime(); }
double Time::realtimeSinceStartup() { return Engine::get().realtime(); }
float Time::timeScale() { return Engine::get().timeScale(); }
void Time::setTimeScale(float scale) { Engine::get().setTimeScale(scale); }
float Time::fixedDeltaTime() { return Engine::kFixedDeltaTime; }
uint64_t Time::frameCount() { return Engine::get().frameCount(); }
bool Time::inFixedStep() { return Engine::get().inFixedStep(); }

}  // namespace engine
