/*
 * Applies the saved character choice to the menu and handles a new one. TryChange stores the
 * index, saves, redraws through InitChar and closes the panel; missing menu objects are logged or
 * skipped.
 */
#include "game/frontend/CharsChange.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "game/frontend/MenuController.h"
#include "game/lang/Localization.h"
#include "game/save/GD.h"
#include "game/save/Stats.h"

void CharsChange::InitChar() {
    engine::GameObject* root = gameObject();
    if (engine::GameObject* chars = root->find("Chars")) {
        for (size_t i = 0; i < 3 && i < chars->childCount(); ++i) {
            // With character 1 chosen, child 1 is switched on and children 0 and 2 off.
            chars->child(i)->setActive(static_cast<int32_t>(i) == GD::PlayedChar());
        }
    } else {
        engine::Debug::log("character choice: the menu has no Chars");
    }
    for (const char* name : kButtonNames) {
        engine::GameObject* button = root->find(std::string("CharChange/") + name);
        // The text sits on the button's first child, not on the button itself.
        engine::GameObject* first = button ? button->child(0) : nullptr;
        if (auto* label = first ? first->getComponent<engine::Text>() : nullptr) {
            label->setText(Localization::Get("Change"));
        } else {
            engine::Debug::log(std::string("character choice: CharChange/") + name + " has no label");
        }
    }
}

void CharsChange::TryChange(int32_t charIndex) {
    // Stored before the save and the redraw, so that both work with the new choice.
    GD::IChangeChar = charIndex;
    Stats::StatsWrite();
    InitChar();
    if (auto* menu = gameObject()->getComponent<MenuController>()) menu->CharChange(false);
}
