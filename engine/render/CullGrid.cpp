/*
 * Sorts mesh renderers into cube-shaped chunks and turns those a view frustum sees into draw
 * items. Each renderer carries a CullRecord with its chunk, slot and queue slot, so it is found
 * without a search; code that reorders a list must write those indices back. Reported changes only
 * queue the renderer, while adding and removing take effect at once. gather() applies the queue,
 * settles renderers that stopped moving, recomputes the boxes of dirty chunks, then tests chunks
 * before moving renderers.
 */
#include "engine/render/CullGrid.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_access.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/FrameData.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

// Columns 0 to 2 are the images of the unit axes. Scales of 1, 3 and 2 give 3, so a bounding
// sphere grown by it still holds an unevenly scaled mesh.
float maxScale(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

// 21 bits a coordinate: chunks from about -8 million to 8 million units on each axis.
int64_t chunkKey(const Vec3& c) {
    // Floor, not truncation, keeps cells equally wide across zero: -3 / 8 gives cell -1, stored as
    // 2097151 by the mask, while 3 / 8 gives 0. Positions past the range share the outermost cell,
    // which only makes its box larger.
    auto axis = [](float v) {
        const double k = std::floor(static_cast<double>(v) / CullGrid::kChunkSize);
        return static_cast<int64_t>(std::clamp(k, -1048576.0, 1048575.0)) & 0x1FFFFF;
    };
    return (axis(c.x) << 42) | (axis(c.y) << 21) | axis(c.z);
}

}  // namespace

// A point is in view when its clip coordinates satisfy -w <= x, y, z <= w; row 3 plus or minus
// another row turns each inequality into a plane. Unit normals then make plane values world
// distances, comparable with a sphere's radius.
Frustum::Frustum(const Mat4& m) {
    const Vec4 r0 = glm::row(m, 0), r1 = glm::row(m, 1), r2 = glm::row(m, 2), r3 = glm::row(m, 3);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
}

Frustum::Box Frustum::classify(const Vec3& lo, const Vec3& hi) const {
    bool inside = true;
    for (const Vec4& p : planes) {
        const Vec3 n(p);
        // The corner furthest along the plane's normal, and the one furthest against it.
        const Vec3 far(n.x >= 0.f ? hi.x : lo.x, n.y >= 0.f ? hi.y : lo.y, n.z >= 0.f ? hi.z : lo.z);
        const Vec3 near(n.x >= 0.f ? lo.x : hi.x, n.y >= 0.f ? lo.y : hi.y, n.z >= 0.f ? lo.z : hi.z);
        // One plane is enough to reject the box, but a box that is merely not fully inside must go
        // on, since a later plane may still reject it.
        if (glm::dot(n, far) + p.w < 0.f) return Box::Outside;
        if (glm::dot(n, near) + p.w < 0.f) inside = false;
    }
    return inside ? Box::Inside : Box::Cut;
}

void appendDraws(const MeshRenderer& r, const Mat4& model, std::vector<DrawItem>& out) {
    const Mesh* mesh = r.mesh().get();
    if (!mesh || mesh->subMeshCount() == 0 || r.materialCount() == 0) return;
    const auto& mats = r.sharedMaterials();
    const uint32_t last = static_cast<uint32_t>(mesh->subMeshCount() - 1);
    for (size_t i = 0; i < mats.size(); ++i) {
        if (!mats[i]) continue;
        // Three materials on two sub-meshes draw sub-meshes 0, 1, 1; a null material is skipped
        // without shifting those after it.
        out.push_back({model, mesh, mats[i].get(), std::min(static_cast<uint32_t>(i), last)});
    }
}

CullGrid::~CullGrid() {
    for (Chunk& chunk : chunks_) {
        for (MeshRenderer* r : chunk.members) {
            if (r) r->cull_ = CullRecord{};  // null: the place of one taken out
        }
    }
    // Queued renderers need no pass of their own, as each also sits in a chunk or in this list.
    for (MeshRenderer* r : moving_) r->cull_ = CullRecord{};
}

void CullGrid::refresh(MeshRenderer* r) {
    CullRecord& c = r->cull_;
    c.model = r->gameObject()->localToWorld();
    const Mesh* mesh = r->mesh().get();
    c.center = Vec3(c.model * Vec4(mesh ? mesh->boundsCenter() : Vec3(0.f), 1.f));
    c.radius = mesh ? mesh->boundsRadius() * maxScale(c.model) : 0.f;
    c.meshVersion = mesh ? mesh->version() : 0;
}

void CullGrid::add(MeshRenderer* r) {
    CullRecord& c = r->cull_;
    if (c.grid == this) return;
    remove(r);
    c.grid = this;
    c.moved = false;
    refresh(r);
    place(r);
}

void CullGrid::remove(MeshRenderer* r) {
    if (CullGrid* grid = r->cull_.grid) grid->take(r);
}

void CullGrid::take(MeshRenderer* r) {
    CullRecord& c = r->cull_;
    unplace(r);
    c.grid = nullptr;
    if (c.queued) {
        queue_[c.queueSlot] = nullptr;
        c.queued = false;
        // Without frames (headless) the list is never emptied: it closes up as it goes.
        if (++queueHoles_ > queue_.size() / 2) closeUpQueue();
    }
}

void CullGrid::closeUpQueue() {
    std::erase(queue_, nullptr);
    for (size_t i = 0; i < queue_.size(); ++i) queue_[i]->cull_.queueSlot = static_cast<uint32_t>(i);
    queueHoles_ = 0;
}

void CullGrid::changed(MeshRenderer* r, bool moved) {
    if (CullGrid* grid = r->cull_.grid) grid->note(r, moved);
}

void CullGrid::note(MeshRenderer* r, bool moved) {
    CullRecord& c = r->cull_;
    c.moved = c.moved || moved;
    if (c.queued) return;
    c.queued = true;
    c.queueSlot = static_cast<uint32_t>(queue_.size());
    queue_.push_back(r);
}

void CullGrid::place(MeshRenderer* r) {
    CullRecord& c = r->cull_;
    if (c.radius > kChunkSize) {
        intoMoving(r);  // too large for a chunk: tested on its own, always
        return;
    }
    const int64_t key = chunkKey(c.center);
    // The index offered here is that of the chunk pushed next, so the two lines belong together.
    // Chunks are never erased, which keeps stored indices valid; an emptied one is used again when
    // its key returns.
    auto [it, fresh] = chunkIndex_.try_emplace(key, static_cast<int>(chunks_.size()));
    if (fresh) chunks_.push_back(Chunk{key, {}, 0, Vec3(0.f), Vec3(0.f), true});
    Chunk& chunk = chunks_[static_cast<size_t>(it->second)];
    c.chunk = it->second;
    c.slot = static_cast<uint32_t>(chunk.members.size());
    chunk.members.push_back(r);
    chunk.dirty = true;
    staticChanged_ = true;
}

void CullGrid::unplace(MeshRenderer* r) {
    CullRecord& c = r->cull_;
    if (c.chunk >= 0) {
        Chunk& chunk = chunks_[static_cast<size_t>(c.chunk)];
        // Members keep their order (the order the draws come in): the place stays empty
        // until the chunk closes its places up (rebound).
        chunk.members[c.slot] = nullptr;
        chunk.dirty = true;
        // With five members the third hole closes the chunk up, so the cost of compacting is
        // spread over the removals.
        if (++chunk.holes > chunk.members.size() / 2) closeUp(chunk);  // a chunk no frame looks at
        staticChanged_ = true;
        c.chunk = -1;
        return;
    }
    if (c.slot < moving_.size() && moving_[c.slot] == r) {
        moving_[c.slot] = moving_.back();
        moving_[c.slot]->cull_.slot = c.slot;
        moving_.pop_back();
    }
}

void CullGrid::intoMoving(MeshRenderer* r) {
    CullRecord& c = r->cull_;
    c.chunk = -1;
    c.slot = static_cast<uint32_t>(moving_.size());
    moving_.push_back(r);
}

void CullGrid::closeUp(Chunk& chunk) {
    std::erase(chunk.members, nullptr);
    for (size_t i = 0; i < chunk.members.size(); ++i) chunk.members[i]->cull_.slot = static_cast<uint32_t>(i);
    chunk.holes = 0;
}

void CullGrid::rebound(Chunk& chunk) {
    chunk.dirty = false;
    if (chunk.holes > 0) closeUp(chunk);
    if (chunk.members.empty()) return;
    Vec3 lo(INFINITY), hi(-INFINITY);
    for (const MeshRenderer* r : chunk.members) {
        const CullRecord& c = r->cull_;
        lo = glm::min(lo, c.center - Vec3(c.radius));
        hi = glm::max(hi, c.center + Vec3(c.radius));
    }
    chunk.lo = lo;
    chunk.hi = hi;
}

size_t CullGrid::gather(const Mat4& viewProjection, uint64_t frame, std::vector<DrawItem>& out, uint64_t* version) {
    // What changed since the last frame: moved renderers leave their chunk, the others are
    // re-read where they are.
    for (MeshRenderer* r : queue_) {
        if (!r) continue;  // taken out of the grid while it waited
        CullRecord& c = r->cull_;
        c.queued = false;
        refresh(r);
        if (c.moved) {
            c.moved = false;
            c.lastMove = frame;
            if (c.chunk >= 0) {
                unplace(r);
                intoMoving(r);
            }
        } else if (c.chunk >= 0) {
            // Placed anew rather than just re-read, because a new mesh can shift the centre into
            // another chunk or make the sphere too large for one.
            unplace(r);
            place(r);
        }
    }
    // Cleared before any draw is emitted, because emit may queue a renderer again for the next
    // frame.
    queue_.clear();
    queueHoles_ = 0;
    // Moving renderers that have stood still long enough settle into a chunk.
    for (size_t i = 0; i < moving_.size();) {
        MeshRenderer* r = moving_[i];
        // A renderer last moved in frame 100 settles in frame 117. The radius test also keeps the
        // loop finite: place would put a large renderer straight back in this list, and i does not
        // advance here. The subtraction is unsigned, so frame numbers must not run backwards.
        if (r->cull_.radius <= kChunkSize && frame - r->cull_.lastMove > kSettleFrames) {
            unplace(r);
            place(r);
        } else {
            ++i;
        }
    }

    if (viewProjection != lastViewProjection_) {
        lastViewProjection_ = viewProjection;
        staticChanged_ = true;
    }
    if (staticChanged_) ++version_;
    staticChanged_ = false;
    if (version) *version = version_;

    const Frustum frustum(viewProjection);
    auto emit = [&](MeshRenderer* r) {
        CullRecord& c = r->cull_;
        const Mesh* mesh = r->mesh().get();
        if (mesh && mesh->version() != c.meshVersion) changed(r, false);  // edited geometry: re-read next frame
        appendDraws(*r, c.model, out);
    };
    const size_t first = out.size();
    for (Chunk& chunk : chunks_) {
        // This also removes the null places before members are walked, since unplace marks the
        // chunk dirty whenever it leaves one.
        if (chunk.dirty) rebound(chunk);
        if (chunk.members.empty()) continue;
        switch (frustum.classify(chunk.lo, chunk.hi)) {
            case Frustum::Box::Outside:
                break;
            case Frustum::Box::Inside:
                for (MeshRenderer* r : chunk.members) emit(r);
                break;
            case Frustum::Box::Cut:
                for (MeshRenderer* r : chunk.members) {
                    if (frustum.seesSphere(r->cull_.center, r->cull_.radius)) emit(r);
                }
                break;
        }
    }
    const size_t fromChunks = out.size() - first;
    for (MeshRenderer* r : moving_) {
        if (frustum.seesSphere(r->cull_.center, r->cull_.radius)) emit(r);
    }
    return fromChunks;
}

}  // namespace engine
