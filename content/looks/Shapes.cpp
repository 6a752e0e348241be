/*
 * Edits meshes in place and hands finished ones to an object for drawing. Each sub-mesh owns a run
 * of the shared index list, so code that adds or removes triangles also corrects the runs. Lay out
 * texture coordinates before adding a fringe: worldUvs over its default range would overwrite the
 * blades' own.
 */
#include "content/looks/Shapes.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "content/looks/Paint.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace content {

void addMeshRenderer(engine::GameObject* object, std::shared_ptr<engine::Mesh> mesh,
                     std::vector<std::shared_ptr<engine::Material>> materials) {
    auto* r = object->addComponent<engine::MeshRenderer>();
    r->setMesh(std::move(mesh));
    r->setSharedMaterials(std::move(materials));
}

void addFringe(engine::Mesh& mesh, size_t subMesh, const engine::Mat4& transform, float x0, float x1,
               float yTop, float z, float length, uint32_t seed) {
    if (subMesh >= mesh.subMeshes.size()) return;
    // The inverse transpose keeps the normal square to the blades under uneven scaling; the
    // transform must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const engine::Vec3 n = glm::normalize(normalMatrix * engine::Vec3(0.f, 0.f, -1.f));
    auto vertex = [&](float x, float y, float v) {
        mesh.positions.push_back(engine::Vec3(transform * engine::Vec4(x, y, z, 1.f)));
        mesh.normals.push_back(n);
        // u spans a whole number of repeats: a row 2.4 wide runs from 0 to 2, one 0.3 wide from 0
        // to 1. x1 must differ from x0.
        mesh.uvs.push_back({(x - x0) / (x1 - x0) * std::max(1.f, std::round(x1 - x0)), v});
        return static_cast<uint32_t>(mesh.positions.size() - 1);
    };
    // A mirroring transform reverses the winding, so two corners are swapped below to keep the
    // blades' facing.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.f;
    const float width = x1 - x0;
    const int blades = std::max(2, static_cast<int>(std::round(width * 9.f)));
    const float step = width / blades;
    std::vector<uint32_t> added;
    for (int i = 0; i < blades; ++i) {
        const float a = x0 + i * step, b = a + step;
        const float h = length * (0.45f + 0.55f * paint::hash01(static_cast<uint32_t>(i), 7u, seed));
        const float tipX = a + step * (0.3f + 0.4f * paint::hash01(static_cast<uint32_t>(i), 9u, seed));
        // Top left, top right, tip: by the right-hand rule this faces -z.
        uint32_t p = vertex(a, yTop, 0.2f), q = vertex(b, yTop, 0.2f), t = vertex(tipX, yTop - h, 0.f);
        if (mirrored) std::swap(q, t);
        added.insert(added.end(), {p, q, t});
    }
    // The blades go at the end of their sub-mesh; the sub-meshes after it move along.
    engine::SubMesh& target = mesh.subMeshes[subMesh];
    // The new vertices sit at the end of the arrays, so older indices stay valid. With runs of 36
    // and 12 indices, nine blades add 27: the first grows to 63 and the second starts at 63.
    mesh.indices.insert(mesh.indices.begin() + target.firstIndex + target.indexCount, added.begin(), added.end());
    target.indexCount += static_cast<uint32_t>(added.size());
    for (size_t s = subMesh + 1; s < mesh.subMeshes.size(); ++s) {
        mesh.subMeshes[s].firstIndex += static_cast<uint32_t>(added.size());
    }
    mesh.changed();
}

void worldUvs(engine::Mesh& mesh, float unitsPerTexture, size_t first, size_t count) {
    // Testing count first avoids a wrapped sum: with first = 10 and the default count it would be
    // 9, and no vertex would change.
    const size_t end = count > mesh.positions.size() ? mesh.positions.size() : std::min(mesh.positions.size(), first + count);
    for (size_t i = first; i < end && i < mesh.normals.size(); ++i) {
        const engine::Vec3 p = mesh.positions[i] / unitsPerTexture;
        const engine::Vec3 n = mesh.normals[i];
        // The axes a face's texture runs along, as a box's faces have them (see MeshBuilder):
        // seen from outside, u across to the right and v up.
        engine::Vec2 uv;
        if (std::abs(n.x) > 0.5f) {
            uv = {n.x > 0 ? p.z : -p.z, p.y};
        } else if (std::abs(n.y) > 0.5f) {
            uv = {p.x, n.y > 0 ? p.z : -p.z};
        } else {
            uv = {n.z > 0 ? -p.x : p.x, p.y};
        }
        if (i < mesh.uvs.size()) mesh.uvs[i] = uv;
    }
    mesh.changed();
}

// Rebuilds the index list run by run, reading the old list until the end. Vertices stay, and an
// emptied sub-mesh keeps its place with a count of 0, so materials still match. Normals must have
// unit length for the 0.99 test.
void dropFaces(engine::Mesh& mesh, const engine::Vec3& normal) {
    std::vector<uint32_t> kept;
    kept.reserve(mesh.indices.size());
    for (engine::SubMesh& sm : mesh.subMeshes) {
        const uint32_t first = static_cast<uint32_t>(kept.size());
        for (uint32_t i = sm.firstIndex; i + 2 < sm.firstIndex + sm.indexCount; i += 3) {
            if (glm::dot(mesh.normals[mesh.indices[i]], normal) > 0.99f) continue;
            kept.insert(kept.end(), {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});
        }
        sm.firstIndex = first;
        sm.indexCount = static_cast<uint32_t>(kept.size()) - first;
    }
    mesh.indices = std::move(kept);
    mesh.changed();
}

}  // namespace content
