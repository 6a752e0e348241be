#pragma once
// The pointer on the level workshop's grid: an invisible widget behind the workshop's panels
// that takes the presses on the level's view. The left button (a finger) works with the tool
// in hand, the right button erases with it; a press, its drags and its release go to the
// editor as cells (LevelEditor::CellPress, CellDrag, CellRelease).

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

class GridInput : public engine::Behaviour, public engine::PointerHandler {
public:
    void onPointerDown(const engine::PointerEventData& e) override;
    void onDrag(const engine::PointerEventData& e) override;
    void onPointerUp(const engine::PointerEventData& e) override;
    bool takesSecondaryPointer() const override { return true; }

private:
    int pointer_ = -2;  // the pointer that is painting; -2 none
};
