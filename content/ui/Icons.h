#pragma once
// The pictures of the play screen and the level menu, and the application's icon, painted by
// code. A picture is a colour function over the unit square (x to the right, y up); every pixel
// averages 4 x 4 samples on its edges, so edges stay smooth, and pictures are painted large (the renderer
// scales them down with mipmaps), so they are sharp at every window size.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Picture.h"

namespace content {

// Straight (not premultiplied) colour at a point; alpha 0 where the picture is clear.
using Paint = std::function<engine::Vec4(engine::Vec2 p)>;

std::shared_ptr<engine::Picture> paintPicture(const std::string& name, int size, const Paint& paint);

// Shapes for paints: true inside.
namespace shape {
bool disc(engine::Vec2 p, engine::Vec2 centre, float radius);
bool ring(engine::Vec2 p, engine::Vec2 centre, float inner, float outer);
bool box(engine::Vec2 p, engine::Vec2 min, engine::Vec2 max);
bool triangle(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c);
// Within `half` of the segment from a to b.
bool stroke(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, float half);
// Inside the whole picture's square with its corners rounded to `radius`.
bool roundedSquare(engine::Vec2 p, float radius);
}  // namespace shape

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
}  // namespace icon

// Adds the interface pictures to the Registry (again at every call is harmless).
void registerIcons();

// The application's icon at `size` x `size` pixels: a pickaxe over a gold nugget in the dirt.
std::shared_ptr<engine::Picture> gameIcon(int size);

}  // namespace content
