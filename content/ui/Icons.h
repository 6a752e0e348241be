#pragma once
// The pictures of the play screen and the level menu, and the application's icon, painted by
// code (Painter.h) large, with the finish for pictures shown smaller (the renderer scales them
// down with mipmaps), so they are sharp at every window size.

#include <memory>
#include <vector>

#include "content/ui/Painter.h"
#include "engine/ui/Picture.h"

namespace content {

// Names of the interface pictures in the Registry.
namespace icon {
inline constexpr const char* kResume = "UI/Resume";
inline constexpr const char* kNextLevel = "UI/NextLevel";
inline constexpr const char* kRegame = "UI/Regame";
inline constexpr const char* kExit = "UI/Exit";
inline constexpr const char* kRaise = "UI/Raise";
inline constexpr const char* kAdvert = "UI/Advert";
inline constexpr const char* kPause = "UI/Pause";
inline constexpr const char* kDig = "UI/Dig";
inline constexpr const char* kSwitch = "UI/Switch";
inline constexpr const char* kRing = "UI/JoystickRing";
inline constexpr const char* kKnob = "UI/JoystickKnob";
inline constexpr const char* kClose = "UI/Close";
inline constexpr const char* kMove = "UI/Move";    // four arrows: walking and climbing
inline constexpr const char* kMouse = "UI/Mouse";  // a mouse, its left button held
inline constexpr const char* kGold = "UI/Gold";    // a gold nugget
inline constexpr const char* kEdit = "UI/Edit";  // a pencil: back to the level workshop
inline constexpr const char* kHint = "UI/Hint";
// The moves of a hint on the play screen (named by LevelHints::PictureOf); a dig and a switch
// show the dig and switch buttons' own pictures.
inline constexpr const char* kHintLeft = "UI/HintLeft";
inline constexpr const char* kHintRight = "UI/HintRight";
inline constexpr const char* kHintUp = "UI/HintUp";
inline constexpr const char* kHintDown = "UI/HintDown";
inline constexpr const char* kHintFaceLeft = "UI/HintFaceLeft";
inline constexpr const char* kHintFaceRight = "UI/HintFaceRight";
inline constexpr const char* kHintBomb = "UI/HintBomb";
inline constexpr const char* kHintWait = "UI/HintWait";
}  // namespace icon

// The interface pictures by name, as recipes.
std::vector<PictureRecipe> iconTable();
// Adds the interface pictures to the Registry (again at every call is harmless).
void registerIcons();

// The application's icon at `size` x `size` pixels: a pickaxe over a gold nugget in the dirt.
std::shared_ptr<engine::Picture> gameIcon(int size);

}  // namespace content
