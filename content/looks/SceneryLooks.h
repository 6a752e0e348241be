#pragma once
// The scenery's materials, generated: the looks of the cells and background tiles, the earth
// around the level, the sky, the hills and the trees, each in a normal and a winter set.
//
// Registered under the names the scenery looks up ("Materials" + folder + "/" + name, the
// folder "" or "/Winter"):
//   Dirt1 .. Dirt4              four dirt variants told apart at a glance: warm loam with
//                               pebbles, dark humus with roots, red clay in bands, grey-brown
//                               stony ground (winter: the same earth under flecks of hoar frost,
//                               with drifts that come and go along the top)
//   Dirt1Broken .. Dirt4Broken  the same pictures split by dark cracks
//   Gras1                       the grass cap (winter: a snow cap)
//   Stone1                      stone blocks (winter: frosted, snow on every ledge): the one
//                               look with regular blocks
//   Back1 .. Back11             the open earth of a hole, one family of tiles far darker and
//                               greyer than any dirt, with faint earthy features and nothing
//                               bright or coloured: plain earth, a dead root, a flat slab, old
//                               burrows, a darker patch, a streak of finer earth, grit, a seam
//                               of slate, dead root hairs, damp seeping down, a crack; they
//                               receive the shade along a hole's border (HoleShade)
//   Fon                         the earth of the strips and the floor around the level
//   Sky, HillsNear, HillsFar    the far background
//   Winter/ListWinter           the snowy leaves of a tree in winter
// and, without a winter form, Leaves and Bark (the trees) under "Materials/".
//
// The pictures are painted on first use (engine::Texture's painter), so runs that draw
// nothing never pay for them; every registration hands out the same materials.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace content {

// The world heights the sky's picture spans from its bottom edge to its top: the painter lays
// its horizon out for them, and the background's sky quad maps its texture over them.
inline constexpr float kSkyBottom = -300.f, kSkyTop = 300.f;

// Adds every scenery material to the registry.
void registerSceneryMaterials();

// The scenery material of that full name ("Materials/Dirt1"), as registered; null for a name
// that is not one of them. Cell templates take their defaults from here.
std::shared_ptr<engine::Material> sceneryMaterial(const std::string& name);

// Every name registered, with its folder ("Materials/Dirt1", "Materials/Winter/Dirt1", ...).
const std::vector<std::string>& sceneryMaterialNames();

// The picture of cracked stone, a look of the cells' own (the same in both seasons): the
// stone's blocks, darker, split by wide cracks.
std::shared_ptr<engine::Texture> crackedStoneTexture();

}  // namespace content
