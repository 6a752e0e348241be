#pragma once
// Shows the player why a level cannot be played (a missing or broken level file) and offers the
// way back to the main menu. The level scene stays empty in that case; this notice is its only
// content.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}

namespace content {

class LevelProblemNotice : public engine::Behaviour {
public:
    void update() override;

    engine::Ref<engine::Text> label;  // the notice's text; its object is the notice panel
    engine::Ref<engine::GameObject> playControls;  // hidden while the notice shows
    engine::Ref<engine::GameObject> dim;           // shown behind it
    bool shown = false;
};

}  // namespace content
