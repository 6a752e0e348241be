#pragma once
// The main menu's behaviour, on the menu's root object. So far it holds only the menu objects
// it publishes for the language tables (Localization relabels them and shows the flag of the
// applied language); the menu's own steps come with the main menu scene.
//
// The fields keep pointing at the objects of the last loaded main menu and read as empty once
// that scene is gone.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class MenuController : public engine::Behaviour {
public:
    static engine::Ref<engine::GameObject> bLocalization;  // "Language", one flag child per language
    static engine::Ref<engine::GameObject> bQuckStart;     // "QuckStart"; first child: its label
    static engine::Ref<engine::GameObject> bReviev;        // "Reviev"; first child: its label
    static engine::Ref<engine::GameObject> HeaderMiner;          // "CharChange/HeaderMiner"
    static engine::Ref<engine::GameObject> HeaderMilitaryMiner;  // "CharChange/HeaderMilitaryMiner"
    static engine::Ref<engine::GameObject> HeaderMouseMiner;     // "CharChange/HeaderMinerMouse"
};
