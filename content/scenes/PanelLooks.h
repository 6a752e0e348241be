#pragma once
// How the level's menu panel and curtain look in each state of their animations. The flow
// only fires their triggers ("open"/"close", "Open"/"Close") and waits; these behaviours move
// the panel on and off the screen and fade the curtain, and make the panel's buttons
// unresponsive while it is away.

#include <memory>
#include <string>

#include "engine/core/Component.h"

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

private:
    int shown_ = -1;
};

class CurtainLook : public engine::Behaviour {
public:
    void update() override;
};

}  // namespace content
