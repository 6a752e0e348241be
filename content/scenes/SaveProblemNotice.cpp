#include "content/scenes/SaveProblemNotice.h"

#include <string>

#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/lang/FileWords.h"
#include "game/lang/Localization.h"
#include "game/save/Stats.h"

namespace content {
namespace {

const engine::Vec4 kBannerColour{0.45f, 0.12f, 0.08f, 0.95f};

// The message, what failed on which folder or file, and the reason, all in the player's
// language but the path (a reason the tables do not word stays as the system gave it).
std::string shownProblem(const Stats::Problem& p) {
    return Localization::Get("SaveProblem", {ShownFileStep(p.step, p.path), Localization::FromEnglish(p.reason)});
}

}  // namespace

void SaveProblemNotice::update() {
    if (Stats::SaveProblemTold || Stats::SaveProblem.empty()) return;
    engine::Text* text = label.get();
    if (!text) return;
    // Told in the player's language: the main menu applies it a moment after it has loaded.
    if (Localization::Applied() < 0) return;
    Stats::SaveProblemTold = true;
    text->setText(shownProblem(Stats::SaveProblemParts));
    engine::GameObject* banner = text->gameObject()->parent();
    engine::GameObject* close = banner ? banner->find("Close/Label") : nullptr;
    if (auto* caption = close ? close->getComponent<engine::Text>() : nullptr) {
        caption->setText(Localization::Get("SaveProblemClose"));
    }
    if (banner) banner->setActive(true);
}

void buildSaveProblemNotice(engine::GameObject* canvas) {
    auto* banner = makePicture("SaveProblem", canvas, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {900, 130}},
                               kBannerColour)->gameObject();
    engine::Text* text =
        makeLabel("Text", banner, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 0}, {740, 120}}, "", 24);
    engine::GameObject* bannerRef = banner;
    makeButton("Close", banner, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {100, 70}}, kButtonColour, " ",
               [keep = engine::Ref<engine::GameObject>(bannerRef)] {
                   if (engine::GameObject* b = keep.get()) b->setActive(false);
               });
    banner->setActive(false);
    canvas->addComponent<SaveProblemNotice>()->label = text;
}

}  // namespace content
