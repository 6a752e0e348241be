#pragma once
// The base of every collider. The collision world (engine/physics) defines the concrete shapes
// and the character controller; the core only needs the type to hand trigger events to
// behaviours.

#include "engine/core/Component.h"

namespace engine {

class Collider : public Component {
public:
    // A trigger volume reports what enters and leaves it and stops nothing.
    virtual bool isTrigger() const = 0;
};

}  // namespace engine
