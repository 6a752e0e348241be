#pragma once
// The painter of the game's pictures (the interface's icons, the menu's pictures, the bomb
// button's) and the shapes they are drawn with. A picture is a colour function over the unit
// square (x to the right, y up), sampled several times in each pixel so that edges stay smooth.
// A picture made of pieces is a table of recipes {name, size, paint}, registered in one call.

#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Picture.h"

namespace content {

inline constexpr float kPi = std::numbers::pi_v<float>;

// Straight (not premultiplied) colour at a point; alpha 0 where the picture is clear.
using Paint = std::function<engine::Vec4(engine::Vec2 p)>;

// How finely a picture is painted.
enum class Finish {
    // For pictures painted far larger than they are shown, which the renderer scales down with
    // mipmaps (the icons, the bomb button): 4 x 4 samples in a pixel whose corners differ (the
    // shapes are far larger than a pixel, so one whose corners agree is that colour whole), and
    // clear pixels take the colour of a coloured neighbour, a few pixels deep, so that smooth
    // scaling never pulls a dark fringe into an edge.
    Scaled,
    // For pictures shown near the size they are painted at (the menu's): 2 x 2 samples in
    // every pixel.
    Plain,
};

struct PictureRecipe {
    std::string name;
    int width = 0;
    int height = 0;
    Paint paint;
};

std::shared_ptr<engine::Picture> paintPicture(const PictureRecipe& recipe, Finish finish);
// Paints every recipe of the table and adds the pictures to the Registry by their names.
void registerPictures(const std::vector<PictureRecipe>& table, Finish finish);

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
// Inside the polygon (even-odd rule).
bool polygon(engine::Vec2 p, const std::vector<engine::Vec2>& corners);
// A five-pointed star around `centre` with outer radius `radius`, one point towards `up`
// (radians, counter-clockwise from +x).
bool star(engine::Vec2 p, engine::Vec2 centre, float radius, float up = kPi / 2);
// The close cross every panel's close button wears: two strokes corner to corner.
bool closeCross(engine::Vec2 p);
}  // namespace shape

}  // namespace content
