#include "content/scenes/LevelProblemNotice.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphic.h"
#include "game/level/LevelGenerator.h"

namespace content {

void LevelProblemNotice::update() {
    if (shown || LevelGenerator::LoadProblemOnScreen.empty()) return;
    engine::Text* text = label.get();
    if (!text) return;
    shown = true;
    const int level = engine::Preferences::shared().getInt(LevelGenerator::kLevelKey, 0);
    text->setText("Level " + std::to_string(level) + " cannot be played.\n" + LevelGenerator::LoadProblemOnScreen);
    // Nothing to play behind the notice: the play controls and the pause button go, so
    // neither a click nor a key reaches them.
    if (engine::GameObject* play = playControls.get()) play->setActive(false);
    if (engine::GameObject* d = dim.get()) d->setActive(true);
    if (engine::GameObject* panel = text->gameObject()->parent()) panel->setActive(true);
}

}  // namespace content
