#include "game/frontend/MenuController.h"

engine::Ref<engine::GameObject> MenuController::bLocalization;
engine::Ref<engine::GameObject> MenuController::bQuckStart;
engine::Ref<engine::GameObject> MenuController::bReviev;
engine::Ref<engine::GameObject> MenuController::HeaderMiner;
engine::Ref<engine::GameObject> MenuController::HeaderMilitaryMiner;
engine::Ref<engine::GameObject> MenuController::HeaderMouseMiner;
