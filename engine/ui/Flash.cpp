#include "engine/ui/Flash.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Flash::flash() {
    Graphic* g = gameObject()->getComponent<Graphic>();
    if (!g) return;
    // A flash over a flash keeps the widget's own colour from before the first.
    if (!flashing_) own_ = g->color();
    flashing_ = true;
    since_ = Engine::get().realtime();
    g->setColor(colour);
    setWantsUpdate(true);
}

void Flash::update() {
    Graphic* g = gameObject()->getComponent<Graphic>();
    if (!g || !flashing_) return;
    const double t = seconds > 0.0 ? (Engine::get().realtime() - since_) / seconds : 1.0;
    if (t >= 1.0) {
        g->setColor(own_);
        flashing_ = false;
        setWantsUpdate(false);
        return;
    }
    g->setColor(glm::mix(colour, own_, static_cast<float>(t)));
}

}  // namespace engine
