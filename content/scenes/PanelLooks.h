#pragma once
// How the level's menu panel and curtain look in each state of their animations. The flow
// only fires their triggers ("open"/"close", "Open"/"Close") and waits; these behaviours move
// the panel on and off the screen and fade the curtain, and make the panel's buttons
// unresponsive while it is away.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class AnimatorController;
}

namespace content {

// Closed -> Opening -> Open on "open"; Open -> Closing -> Closed on "close", each 0.6 s of real
// time (the menus open while the game is paused).
std::shared_ptr<const engine::AnimatorController> menuPanelAnimation();
// Closed -> Opening -> Open on `openTrigger`, Open -> Closing -> Closed on `closeTrigger`, the
// moving states lasting `seconds`; it starts closed.
std::shared_ptr<const engine::AnimatorController> openCloseAnimation(const std::string& openTrigger,
                                                                     const std::string& closeTrigger,
                                                                     double seconds);
// The same shape for the curtain, with the triggers "Open" and "Close"; it starts closed.
std::shared_ptr<const engine::AnimatorController> curtainAnimation();

class MenuPanelLook : public engine::Behaviour {
public:
    void update() override;
    // Dims the level behind the panel while it is on screen (optional).
    engine::Ref<engine::GameObject> dim;

private:
    int shown_ = -1;
};

// Stacks the panel's shown buttons from the top in their order, so a hidden button leaves no
// gap, and fits the panel's height to them.
class MenuStack : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> buttons;  // top to bottom
    float top = 110.f;       // from the panel's top edge to the first button's top
    float step = 96.f;       // from one button's top to the next one's
    float bottom = 34.f;     // below the last button
    void update() override;

private:
    std::vector<bool> shown_;
};

class CurtainLook : public engine::Behaviour {
public:
    void update() override;
};

}  // namespace content
