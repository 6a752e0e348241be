#include "game/levelctl/LevelController.h"

#include "engine/anim/Light.h"
#include "engine/ui/Graphic.h"

engine::Ref<engine::Text> LevelController::labelGoldNeed;
engine::Ref<engine::Text> LevelController::labelBombCount;
engine::Ref<engine::GameObject> LevelController::Bombs;
int32_t LevelController::GoldNeed = 0;
int32_t LevelController::numThisLevel = 0;
const float LevelController::MaxLight = 0.6f;
engine::Ref<engine::Light> LevelController::DirLight;
engine::Ref<engine::GameObject> LevelController::player;
engine::Ref<engine::GameObject> LevelController::myCamera;
engine::Ref<engine::Light> LevelController::MySpot;
engine::Ref<LevelController> LevelController::_LevelController;

// The level loop is being filled in; until then these do nothing.
void LevelController::start() {}
void LevelController::fixedUpdate() {}
void LevelController::HowLight() {}
void LevelController::TakeGold() {}
void LevelController::InitBombCount() {}
void LevelController::MenuButtom(int32_t) {}
engine::Routine LevelController::MenusBut(MenuState) { co_return; }
void LevelController::ChekAdAndLoadLevel(int32_t) {}
