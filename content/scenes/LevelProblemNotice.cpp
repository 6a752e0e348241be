#include "content/scenes/LevelProblemNotice.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/level/LevelGenerator.h"

namespace content {

void LevelProblemNotice::update() {
    if (shown || LevelGenerator::LoadProblem.empty()) return;
    engine::Text* text = label.get();
    if (!text) return;
    shown = true;
    text->setText("This level cannot be played:\n" + LevelGenerator::LoadProblem);
    if (engine::GameObject* panel = text->gameObject()->parent()) panel->setActive(true);
}

}  // namespace content
