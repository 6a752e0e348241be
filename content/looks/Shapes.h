#pragma once
// Mesh pieces the scenery shares: the measures of a grass cap and its ragged fringe, texture
// coordinates laid out in world units, so a big piece of ground shows its texture at the size
// of a cell, and the renderer that puts a mesh with its materials on an object.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
}

namespace content {

// Adds to `object` a MeshRenderer drawing `mesh` with the shared `materials` (material i on
// sub-mesh i).
void addMeshRenderer(engine::GameObject* object, std::shared_ptr<engine::Mesh> mesh,
                     std::vector<std::shared_ptr<engine::Material>> materials);

// The grass cap of a grass cell, which the earth strips beside the level wear too: the top
// sixth of the cell, a hair larger than what it caps so it covers its faces, and blades
// hanging a little further down its front.
inline constexpr float kCapHeight = 0.16f;
inline constexpr float kCapOverhang = 0.01f;
inline constexpr float kFringeLength = 0.12f;

// Adds to sub-mesh `subMesh` (an existing one) a row of blades hanging from the line at height `yTop`
// between x0 and x1, in the plane z = `z` facing -z: `length` is the longest blade. The
// blades sample the lower edge of the cap's texture. `transform` places them as the rest of
// the mesh was placed.
void addFringe(engine::Mesh& mesh, size_t subMesh, const engine::Mat4& transform, float x0, float x1,
               float yTop, float z, float length, uint32_t seed);

// Replaces the texture coordinates of the vertices [first, first + count) of a mesh whose
// faces all face along an axis with the position on the face, divided by `unitsPerTexture`:
// one texture across that many units.
void worldUvs(engine::Mesh& mesh, float unitsPerTexture, size_t first = 0, size_t count = SIZE_MAX);

// Leaves out the triangles whose (first vertex's) normal is `normal`: faces that always stand
// behind something else and would only cost drawing.
void dropFaces(engine::Mesh& mesh, const engine::Vec3& normal);

}  // namespace content
