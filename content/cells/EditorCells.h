#pragma once
// The level workshop's pictures of cells and its marks over them (see game/editor/EditorGrid.h
// for the names): each cell kind with the look the level gives it (its mesh, and the look
// behaviour that dresses it in the scenery's materials of the season shown) and, in front of a
// cell that hides something, the sign of what it hides; a character that names no cell as a
// bright block with a question mark; the cursor's frame, the red frame of a problem, and the
// translucent rectangle being dragged out.

#include <memory>
#include <string>

#include "engine/ui/Picture.h"

namespace content {

void registerEditorCellTemplates();

// The palette's picture of a cell code in the season's folder ("" or "/Winter"): the front
// of the cell (the grass cap over grass), the backdrop for an open cell, and the sign of what
// it hides. The same pictures for every call.
std::shared_ptr<engine::Picture> paletteLook(char32_t code, const std::string& folder);

}  // namespace content
