#include "game/editor/GridInput.h"

#include "game/editor/LevelEditor.h"

namespace {
LevelEditor* Editor() { return LevelEditor::_LevelEditor.get(); }
}  // namespace

void GridInput::onPointerDown(const engine::PointerEventData& e) {
    LevelEditor* editor = Editor();
    // One pointer paints at a time; a second finger is ignored until the first lifts.
    if (!editor || pointer_ != -2) return;
    pointer_ = e.pointerId;
    editor->PointerPress(e.position, e.pointerId == engine::kSecondaryPointer);
}

void GridInput::onDrag(const engine::PointerEventData& e) {
    if (LevelEditor* editor = Editor(); editor && e.pointerId == pointer_) editor->PointerDrag(e.position);
}

void GridInput::onPointerUp(const engine::PointerEventData& e) {
    if (e.pointerId != pointer_) return;
    pointer_ = -2;
    if (LevelEditor* editor = Editor()) editor->PointerRelease(e.position);
}
