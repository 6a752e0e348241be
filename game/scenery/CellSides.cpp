/*
 * Swaps the mesh of a registered cell for one of 16 prebuilt variants, chosen by which of its four
 * neighbours stand. Offer has to run before Add, which looks up the cube's mesh by address and
 * ignores one it does not know. After that CellChanged drives the swaps, reading the neighbours
 * from BackdropCover, whose count must already be up to date.
 */
#include "game/scenery/CellSides.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/scenery/BackdropCover.h"

namespace {

// A mesh's variants and the turn of the cells they are for.
struct Offered {
    CellSides::Variants variants;
    engine::Quat worn;
};

struct Entry {
    engine::Ref<engine::MeshRenderer> cube;
    // Points into an Offered that `offered` owns by unique_ptr, so it stays valid when that map
    // grows; no entry there is removed or replaced.
    const CellSides::Variants* variants;
};

struct State {
    std::unordered_map<const engine::Mesh*, std::unique_ptr<const Offered>> offered;
    std::unordered_map<uint64_t, Entry> cells;
    bool enabled = true;
};

State& state() {
    static State s;
    return s;
}

// Rows count downwards, so the cell above is the row before.
constexpr GridPos kToward[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// The variant the cell at `p` calls for.
void refresh(GridPos p) {
    auto& cells = state().cells;
    auto it = cells.find(GridKey(p));
    if (it == cells.end()) return;
    engine::MeshRenderer* cube = it->second.cube.get();
    if (!cube) {
        cells.erase(it);
        return;
    }
    // With cells standing to the left and above, OpenSides gives 2 + 8 = 10, and variant 10 keeps
    // the right and lower sides; 15 is the whole mesh.
    const unsigned sides = state().enabled ? CellSides::OpenSides(p) : 15u;
    const std::shared_ptr<engine::Mesh>& want = (*it->second.variants)[sides];
    if (cube->mesh() != want) cube->setMesh(want);
}

// The triangles of `mesh` but those whose normal, turned by `worn`, points to a side left out
// of `keep`.
std::shared_ptr<engine::Mesh> without(const engine::Mesh& mesh, const engine::Quat& worn, unsigned keep) {
    auto out = std::make_shared<engine::Mesh>();
    // The vertices are copied whole, so the old indices remain valid and only the index list gets
    // shorter.
    out->positions = mesh.positions;
    out->normals = mesh.normals;
    out->uvs = mesh.uvs;
    auto normal = [&](uint32_t i) { return i < mesh.normals.size() ? mesh.normals[i] : engine::Vec3(0.f); };
    // Same order as the bits of Side and as kToward: +y here is the row before there.
    const engine::Vec3 way[4] = {{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (const engine::SubMesh& sm : mesh.subMeshes) {
        engine::SubMesh kept{static_cast<uint32_t>(out->indices.size()), 0};
        for (uint32_t t = sm.firstIndex; t + 2 < sm.firstIndex + sm.indexCount && t + 2 < mesh.indices.size(); t += 3) {
            const engine::Vec3 n = worn * (normal(mesh.indices[t]) + normal(mesh.indices[t + 1]) + normal(mesh.indices[t + 2]));
            bool dropped = false;
            for (int s = 0; s < 4; ++s) {
                // 0.999 allows about 2.5 degrees off the axis, so slanted faces stay. A triangle
                // whose normals sum to zero is kept, and the length test must come before
                // normalize, which would divide by zero.
                if (!(keep & (1u << s)) && glm::length(n) > 0.f && glm::dot(glm::normalize(n), way[s]) > 0.999f) dropped = true;
            }
            if (dropped) continue;
            out->indices.insert(out->indices.end(), {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]});
            kept.indexCount += 3;
        }
        // Added even when empty, so the submeshes keep their number and order.
        out->subMeshes.push_back(kept);
    }
    out->changed();
    return out;
}

}  // namespace

void CellSides::Offer(const std::shared_ptr<engine::Mesh>& mesh, const engine::Quat& worn) {
    if (!mesh || state().offered.count(mesh.get())) return;
    auto offered = std::make_unique<Offered>();
    offered->worn = worn;
    for (unsigned keep = 0; keep < 15; ++keep) offered->variants[keep] = without(*mesh, worn, keep);
    // Holding the original keeps it alive, so its address, the key, cannot pass to another mesh.
    offered->variants[15] = mesh;
    state().offered.emplace(mesh.get(), std::move(offered));
}

const CellSides::Variants* CellSides::VariantsOf(const engine::Mesh* mesh) {
    auto it = state().offered.find(mesh);
    return it == state().offered.end() ? nullptr : &it->second->variants;
}

void CellSides::Add(GridPos at, engine::MeshRenderer* cube) {
    if (!cube) return;
    auto it = state().offered.find(cube->mesh().get());
    if (it == state().offered.end()) return;
    // The variants leave out the sides of the turned mesh: a cell turned otherwise keeps its own.
    const engine::Quat turn = cube->gameObject()->rotation();
    if (std::abs(glm::dot(turn, it->second->worn)) < 0.9999f) return;
    state().cells[GridKey(at)] = {cube, &it->second->variants};
    refresh(at);
}

void CellSides::CellChanged(GridPos at, bool stands) {
    if (!stands) state().cells.erase(GridKey(at));
    // A scene being unloaded takes every cell with it: no one sees the sides change.
    if (engine::Engine::exists() && engine::Engine::get().unloadingScene()) return;
    // Only cells sharing a side are affected. A cell that has just come is not refreshed here; Add
    // does that.
    for (GridPos d : kToward) refresh({at.x + d.x, at.y + d.y});
}

unsigned CellSides::OpenSides(GridPos at) {
    unsigned open = 0;
    for (unsigned s = 0; s < 4; ++s) {
        if (!BackdropCover::Stands({at.x + kToward[s].x, at.y + kToward[s].y})) open |= 1u << s;
    }
    return open;
}

void CellSides::SetEnabled(bool on) {
    if (state().enabled == on) return;
    state().enabled = on;
    // Positions are gathered first because refresh may erase an entry, which would break a loop
    // over the map.
    std::vector<GridPos> all;
    for (const auto& [key, entry] : state().cells) {
        all.push_back(GridPosOfKey(key));
    }
    for (GridPos p : all) refresh(p);
}

bool CellSides::Enabled() { return state().enabled; }
