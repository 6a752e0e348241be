// Builds: a behaviour as game code writes one, against the engine's public interface.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {
class Fine : public engine::Behaviour {
public:
    void awake() override { engine::Engine::get().findWithTag("Player"); }
    void start() override {}
    void onDestroy() override {}
};
}  // namespace

engine::Behaviour* makeFine(engine::GameObject* o) { return o->addComponent<Fine>(); }
