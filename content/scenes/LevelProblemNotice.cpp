#include "content/scenes/LevelProblemNotice.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/lang/Localization.h"
#include "game/level/LevelGenerator.h"

namespace content {

namespace {

constexpr float kWidest = 900.f;  // the panel's width where the screen has room
constexpr float kMargin = 20.f;   // from the screen's sides, and from the panel's to the text

// The panel as wide as it may be, but inside the screen, so the text never runs off a narrow
// or tall window; the text, which wraps between words, keeps its margins inside the panel.
void fitToScreen(engine::Text* text) {
    engine::RectTransform* textRect = text->rectTransform();
    engine::RectTransform* panel = textRect ? textRect->parentRect() : nullptr;
    engine::RectTransform* canvas = panel ? panel->parentRect() : nullptr;
    if (!canvas) return;
    const float width = std::min(kWidest, canvas->size().x - 2 * kMargin);
    if (panel->sizeDelta().x == width) return;
    panel->setSizeDelta({width, panel->sizeDelta().y});
    textRect->setSizeDelta({width - 2 * kMargin, textRect->sizeDelta().y});
}

// The problem in the player's language: the place in the file as it is, then the reason; a
// reason that the platform words in English (why the file cannot be read) is worded too.
std::string shownProblem(const LevelProblem& p, const std::string& file) {
    return file + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": " + p.Shown();
}

}  // namespace

void LevelProblemNotice::update() {
    engine::Text* text = label.get();
    if (!text) return;
    if (shown) {
        fitToScreen(text);
        return;
    }
    if (LevelGenerator::LoadProblemOnScreen.empty()) return;
    shown = true;
    fitToScreen(text);
    LevelGenerator* generator = LevelGenerator::_LevelGenerator.get();
    text->setText(Localization::Get("LevelUnplayable", {LevelGenerator::PlayedName()}) + "\n" +
                  (generator ? shownProblem(LevelGenerator::LoadProblemFound, generator->NameFile)
                             : LevelGenerator::LoadProblemOnScreen));
    // Nothing to play behind the notice: the play controls and the pause button go, so
    // neither a click nor a key reaches them.
    if (engine::GameObject* play = playControls.get()) play->setActive(false);
    if (engine::GameObject* d = dim.get()) d->setActive(true);
    if (engine::GameObject* panel = text->gameObject()->parent()) panel->setActive(true);
}

}  // namespace content
