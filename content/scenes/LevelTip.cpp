/*
 * Runs a level's opening tip on a small clock of play time. start() decides whether the plate
 * shows and sets the moment to leave, acted() can bring that moment forward, and update() fades
 * the plate and then gives the level label back. The plate's active flag is the only record that a
 * tip is running.
 */
#include "content/scenes/LevelTip.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphic.h"
#include "game/lang/Localization.h"
#include "game/level/LevelGenerator.h"
#include "game/save/GD.h"

namespace content {

// With level 3 the highest open, level 3 shows its tip; winning it opens level 4, and 4 <= 3
// fails.
bool LevelTip::ShowsTip(int level, int openLevels) { return level >= 1 && level <= kTipLevels && openLevels <= level; }

void LevelTip::start() {
    // Comes before the early returns, so levels without a tip get the caption too.
    if (engine::Text* caption = goldCaption.get()) caption->setText(Localization::Get("GoldLeft"));
    const int level = engine::Preferences::shared().getInt(LevelGenerator::kLevelKey, 0);
    engine::GameObject* p = plate.get();
    if (!p) return;
    if (!ShowsTip(level, GD::OpenLevels)) {
        p->setActive(false);
        return;
    }
    if (engine::Text* t = text.get()) t->setText(Localization::Get("Tip" + std::to_string(level)));
    player_ = engine::findWithTag("Player");
    if (engine::GameObject* pl = player_.get()) startX_ = pl->position().x;
    leaveAt_ = kShowSeconds;
    p->setActive(true);
    if (engine::GameObject* label = levelLabel.get()) label->setActive(false);
    setAlpha(1.f);
}

// The minimum lets repeated calls never postpone the fade: acting at 2 s gives 3.5, again at 3 s
// still 3.5.
void LevelTip::acted() { leaveAt_ = std::min(leaveAt_, shown_ + kAfterAction); }

void LevelTip::update() {
    engine::GameObject* p = plate.get();
    if (!p || !p->activeSelf()) return;
    // Play time: the tip waits while the game is paused.
    shown_ += engine::Time::deltaTime();
    if (engine::GameObject* pl = player_.get(); pl && std::abs(pl->position().x - startX_) >= kWalkCells) acted();
    if (shown_ < leaveAt_) return;
    // At 0.3 s past leaveAt_ this is 0.5, so half the opacity remains.
    const double faded = (shown_ - leaveAt_) / kFadeSeconds;
    if (faded >= 1.0) {
        p->setActive(false);
        if (engine::GameObject* label = levelLabel.get()) label->setActive(true);
        return;
    }
    setAlpha(static_cast<float>(1.0 - faded));
}

void LevelTip::setAlpha(float a) {
    if (auto* back = plate.get() ? plate.get()->getComponent<engine::Image>() : nullptr) {
        engine::Vec4 c = back->color();
        c.a = kPlateAlpha * a;
        back->setColor(c);
    }
    if (engine::Text* t = text.get()) {
        engine::Vec4 c = t->color();
        c.a = a;
        t->setColor(c);
    }
}

}  // namespace content
