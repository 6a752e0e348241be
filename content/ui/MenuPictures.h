#pragma once
// The pictures of the main menu, drawn by the game itself and registered by name: the flag of
// each language ("Textures/Flags/<language name>"), the settings gear, the close cross, the
// lock of a level not yet open, the rate star, the toggle's tick, the quality's screen, the
// curtain's doors and a portrait of each character for the character choice. They are shown
// near the size they are painted at, with the plain finish of Painter.h.

#include <string>
#include <vector>

#include "content/ui/Painter.h"

namespace content {

inline constexpr const char* kFlagFolder = "Textures/Flags/";
inline constexpr const char* kGearPicture = "Textures/Menu/Gear";
inline constexpr const char* kClosePicture = "Textures/Menu/Close";
inline constexpr const char* kLockPicture = "Textures/Menu/Lock";
inline constexpr const char* kStarPicture = "Textures/Menu/Star";
inline constexpr const char* kTickPicture = "Textures/Menu/Tick";
// The left door; the right one is "Textures/Menu/DoorMirrored".
inline constexpr const char* kDoorPicture = "Textures/Menu/Door";
inline constexpr const char* kScreenPicture = "Textures/Menu/Screen";
// Followed by the character's index, 0 to 2.
inline constexpr const char* kPortraitFolder = "Textures/Menu/Portrait";

// Every picture above, as recipes.
std::vector<PictureRecipe> menuPictureTable();
// Registers every picture above (once per process; later calls do nothing).
void registerMenuPictures();

}  // namespace content
