#pragma once
// The render system's copy of the mesh renderers that are switched on, kept so that a frame
// pays for what the camera sees rather than for the whole scene. The render system owns it; a
// grid that goes lets its renderers go, which are then in no grid.
//
// Renderers at rest sit in chunks of a uniform grid (kChunkSize world units on a side, by the
// centre of their bounding sphere). A chunk keeps the box around its members' spheres; a frame
// tests each chunk's box against the view frustum: a chunk outside is skipped whole, a chunk
// inside is taken whole, and only the members of a chunk the frustum cuts are tested one by
// one. The outcome is exactly that of testing every renderer's sphere on its own.
//
// Nothing is re-read for a renderer at rest: its world matrix and sphere are kept until its
// object moves (the object tells its components, Component::onTransformChanged), its mesh or
// materials change, or its mesh's geometry is edited. A renderer that moved leaves its chunk
// for the list of moving renderers, tested one by one each frame; once it has stood still for
// kSettleFrames frames it goes back into a chunk. Very large renderers stay in that list.
//
// Taking a renderer out costs the same whatever the level's size: it leaves an empty place in
// its chunk (and in the list of changed renderers), and the places close up, in order, when
// the chunk is next looked at; a whole level unloaded costs as many steps as it has renderers.
//
// The draws of the chunks come first in a gathered frame and are counted apart
// (FrameData::staticDraws) with a version that changes only when they do: when a renderer
// comes, goes, moves, changes its look, or the view changes; a backend may keep what it made
// of them (sorted batches, uploaded instance data) while the version stays.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class CullGrid;
class MeshRenderer;
struct DrawItem;

// The six planes of a view frustum, each (normal, distance) with the normal pointing in.
struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& viewProjection);
    bool seesSphere(const Vec3& c, float r) const {
        for (const Vec4& p : planes) {
            if (glm::dot(Vec3(p), c) + p.w < -r) return false;
        }
        return true;
    }
    enum class Box { Outside, Cut, Inside };
    Box classify(const Vec3& lo, const Vec3& hi) const;
};

// What the grid keeps of one renderer (a member of MeshRenderer).
struct CullRecord {
    CullGrid* grid = nullptr;  // the grid it is in; null when in none
    Mat4 model{1.f};
    Vec3 center{0.f};
    float radius = 0.f;
    uint64_t meshVersion = 0;
    int chunk = -1;      // the chunk it sits in; -1 while moving (or not in the grid)
    uint32_t slot = 0;   // its place among the chunk's members or in the moving list
    uint32_t queueSlot = 0;  // its place in the list of changed renderers, while queued
    bool queued = false;  // waiting in the list of changed renderers
    bool moved = false;   // its object moved since the last frame
    uint64_t lastMove = 0;
};

class CullGrid {
public:
    static constexpr float kChunkSize = 8.f;
    static constexpr uint64_t kSettleFrames = 16;

    CullGrid() = default;
    ~CullGrid();
    CullGrid(const CullGrid&) = delete;
    CullGrid& operator=(const CullGrid&) = delete;

    // Joins `r` to this grid (nothing when it is in it already).
    void add(MeshRenderer* r);
    // Takes `r` out of the grid it is in, if any.
    static void remove(MeshRenderer* r);
    // The renderer's object moved (`moved`), or its mesh or materials changed: the grid it is in
    // (if any) reads it again.
    static void changed(MeshRenderer* r, bool moved);

    // Appends the draws of every renderer the frustum sees: those of the chunks first, then
    // those of the moving renderers. Returns how many came from chunks; *version changes
    // whenever those are not the same as in the last call.
    size_t gather(const Mat4& viewProjection, uint64_t frame, std::vector<DrawItem>& out, uint64_t* version);

    size_t chunkCount() const { return chunks_.size(); }
    size_t movingCount() const { return moving_.size(); }

private:
    struct Chunk {
        int64_t key = 0;
        std::vector<MeshRenderer*> members;  // null: the place of one taken out
        size_t holes = 0;
        Vec3 lo{0.f}, hi{0.f};
        bool dirty = true;
    };
    static void refresh(MeshRenderer* r);
    void place(MeshRenderer* r);     // into its chunk (or the moving list if very large)
    void unplace(MeshRenderer* r);   // out of wherever it is
    void intoMoving(MeshRenderer* r);
    static void closeUp(Chunk& c);  // its members without the empty places, in order
    void rebound(Chunk& c);         // closes its empty places and finds its box again
    void closeUpQueue();
    void take(MeshRenderer* r);
    void note(MeshRenderer* r, bool moved);

    std::vector<Chunk> chunks_;
    std::unordered_map<int64_t, int> chunkIndex_;
    std::vector<MeshRenderer*> moving_;
    std::vector<MeshRenderer*> queue_;  // null: one taken out while it waited
    size_t queueHoles_ = 0;
    bool staticChanged_ = true;
    Mat4 lastViewProjection_{0.f};
    uint64_t version_ = 1;
};

// The draws of one renderer as the backend wants them: one per material, material i covering
// sub-mesh i (the last one again for a list longer than the sub-meshes).
void appendDraws(const MeshRenderer& r, const Mat4& model, std::vector<DrawItem>& out);

}  // namespace engine
