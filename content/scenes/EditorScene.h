#pragma once

namespace engine {
class Engine;
}

namespace content {

// The level workshop (LevelController::kEditorScene, "Editor"): the camera and the level's
// background around the grid view (EditorGrid), and the canvas "Editor" with the editor's
// behaviour (LevelEditor), its bar of tools and buttons, the palette, the status line, the
// check's panel, the list of levels (WorkshopList) and the two dialogs. The object paths are
// those of LevelEditor.h and WorkshopList.h.
void registerEditorScene(engine::Engine& engine);

}  // namespace content
