#pragma once
// A short flash of a widget: flash() tints the graphic on the same object with `colour` and
// lets it fade back to its own colour over `seconds` of real time (a flash shows in a paused
// game too). A button says "no" this way.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Flash : public Behaviour {
public:
    Vec4 colour{1.f, 0.25f, 0.2f, 1.f};
    double seconds = 0.4;

    void awake() override { setWantsUpdate(false); }
    void update() override;
    void flash();
    bool flashing() const { return flashing_; }

private:
    bool flashing_ = false;
    double since_ = 0.0;
    Vec4 own_{1.f};
};

}  // namespace engine
