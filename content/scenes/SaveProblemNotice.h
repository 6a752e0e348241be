#pragma once
// Tells the player, once a run, that progress cannot be saved and why (where the data folder
// is and what stops the write). A banner at the top of the screen, over everything else on its
// canvas, with a button that puts it away; the game goes on under it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace content {

class SaveProblemNotice : public engine::Behaviour {
public:
    void update() override;

    engine::Ref<engine::Text> label;  // the banner's text; its parent is the banner
};

// Builds the hidden banner on `canvas` (last, so it is drawn on top) and the behaviour that
// shows it. Every scene that reads or writes the save carries one.
void buildSaveProblemNotice(engine::GameObject* canvas);

}  // namespace content
