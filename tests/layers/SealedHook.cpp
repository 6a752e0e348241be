// Must not build: a behaviour that overrides the engine's creation hook instead of awake()
// would never be registered for start and update.
#include "engine/core/Component.h"

namespace {
class Slip : public engine::Behaviour {
public:
    void onAwake() override {}
};
}  // namespace

engine::Behaviour* makeSlip() { return new Slip; }
