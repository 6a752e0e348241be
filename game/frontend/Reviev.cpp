/*
 * Marks the game as reviewed and saves, whatever openUrl did; MenuController::Load later reads
 * that flag to keep the button hidden.
 */
#include "game/frontend/Reviev.h"

#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "game/frontend/MenuController.h"
#include "game/save/GD.h"
#include "game/save/Stats.h"

void Reviev::RevievMe() {
    engine::Application::openUrl(engine::Settings::get(engine::Settings::kStorePage));
    GD::Reviewed = true;
    Stats::StatsWrite();
    if (engine::GameObject* button = MenuController::bReviev.get()) button->setActive(false);
}
