// Must not build: the engine's bookkeeping calls are for the object model only.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void reachIn(engine::GameObject* o) { engine::Engine::get().objectGone(o); }
