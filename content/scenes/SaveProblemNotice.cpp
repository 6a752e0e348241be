/*
 * Shows the save problem held in Stats on a banner that is built hidden. The behaviour polls Stats
 * on each update, fills the label and switches on the label's parent; the button hides it again.
 */
#include "content/scenes/SaveProblemNotice.h"

#include <string>

#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/save/Stats.h"

namespace content {
namespace {

const engine::Vec4 kBannerColour{0.45f, 0.12f, 0.08f, 0.95f};

}  // namespace

void SaveProblemNotice::update() {
    if (Stats::SaveProblemTold || Stats::SaveProblem.empty()) return;
    engine::Text* text = label.get();
    if (!text) return;
    // Set only once a label is found, so a notice without one does not use up the single showing.
    Stats::SaveProblemTold = true;
    // One line for the message, one for the folder, one for the reason.
    std::string shown = Stats::SaveProblem;
    if (size_t colon = shown.find(": "); colon != std::string::npos) shown.replace(colon, 2, ":\n");
    // Searches from the end, so a " (" inside the folder's name is left alone. "A: B (C)" becomes
    // "A:", "B" and "(C)" on three lines.
    if (size_t why = shown.rfind(" ("); why != std::string::npos) shown.replace(why, 1, "\n");
    text->setText(shown);
    if (engine::GameObject* banner = text->gameObject()->parent()) banner->setActive(true);
}

void buildSaveProblemNotice(engine::GameObject* canvas) {
    auto* banner = makePicture("SaveProblem", canvas, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {900, 130}},
                               kBannerColour)->gameObject();
    engine::Text* text =
        makeLabel("Text", banner, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 0}, {740, 120}}, "", 24);
    engine::GameObject* bannerRef = banner;
    makeButton("Close", banner, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {100, 70}}, kButtonColour, "OK",
               [keep = engine::Ref<engine::GameObject>(bannerRef)] {
                   if (engine::GameObject* b = keep.get()) b->setActive(false);
               });
    banner->setActive(false);
    // Sits on the canvas, not on the banner, because the banner starts inactive and this behaviour
    // has to switch it on.
    canvas->addComponent<SaveProblemNotice>()->label = text;
}

}  // namespace content
