#pragma once
// The level workshop's pictures, painted by code like the play screen's (Icons.h): the tools
// and buttons of the editor, the proven mark, and the signs of what a cell hides (a gold
// nugget, a ladder, a bomb, an enemy, ...), which the editor shows over those cells and beside
// the palette's looks, where the level itself shows only dirt.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/Picture.h"

namespace content {

namespace icon {
inline constexpr const char* kToolPaint = "UI/Editor/Paint";
inline constexpr const char* kToolRect = "UI/Editor/Rect";
inline constexpr const char* kToolFill = "UI/Editor/Fill";
inline constexpr const char* kUndo = "UI/Editor/Undo";
inline constexpr const char* kRedo = "UI/Editor/Redo";
inline constexpr const char* kAddColumn = "UI/Editor/AddColumn";
inline constexpr const char* kRemoveColumn = "UI/Editor/RemoveColumn";
inline constexpr const char* kAddRow = "UI/Editor/AddRow";
inline constexpr const char* kRemoveRow = "UI/Editor/RemoveRow";
inline constexpr const char* kSummer = "UI/Editor/Summer";
inline constexpr const char* kWinter = "UI/Editor/Winter";
inline constexpr const char* kFit = "UI/Editor/Fit";
inline constexpr const char* kZoomIn = "UI/Editor/ZoomIn";
inline constexpr const char* kZoomOut = "UI/Editor/ZoomOut";
inline constexpr const char* kCheck = "UI/Editor/Check";
inline constexpr const char* kPlay = "UI/Editor/Play";
inline constexpr const char* kSave = "UI/Editor/Save";
inline constexpr const char* kProven = "UI/Editor/Proven";
inline constexpr const char* kGoldCount = "UI/Editor/Gold";
// The sign of what a cell hides, by its code letter ("UI/Editor/Cell/G"); "?" for a character
// that names no cell.
inline constexpr const char* kCellSign = "UI/Editor/Cell/";
}  // namespace icon

// Adds the pencil that leads to the workshop (the main menu and the level scene show it).
void registerEditIcon();

// Adds the workshop's own pictures to the Registry, painted at the first call (the first time the
// workshop is built, so a game that never opens it never paints them); a later call only adds them.
void registerEditorIcons();

// The sign of what a cell of this code hides, or null for a cell that shows what it is.
std::shared_ptr<engine::Picture> cellSign(char32_t code);

}  // namespace content
