/*
 * Makes mesh data from primitives and keeps each mesh's bounds and version in step with it.
 * MeshBuilder's shapes append vertices, already transformed, and triangles tagged with a sub-mesh;
 * build() groups those triangles into index ranges and ends with Mesh::changed(). Code that edits
 * a mesh's public arrays by hand has to call changed() itself, or the bounds and version stay
 * stale.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {
// Atomic, so meshes made on different threads still get different ids.
std::atomic<uint64_t> gNextMeshId{1};
constexpr float kPi = 3.14159265358979f;
}  // namespace

Mesh::Mesh() : id_(gNextMeshId++) {}

void Mesh::changed() {
    // Raised before the early return, so emptying a mesh also counts as a change.
    ++version_;
    if (positions.empty()) {
        boundsCenter_ = Vec3(0.f);
        boundsRadius_ = 0.f;
        return;
    }
    Vec3 lo = positions[0], hi = positions[0];
    for (const Vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The centre is the middle of the bounding box, not the average vertex, and the radius reaches
    // the farthest vertex. A unit cube at the origin gets radius sqrt(0.75), about 0.866.
    boundsCenter_ = (lo + hi) * 0.5f;
    float r2 = 0.f;
    for (const Vec3& p : positions) {
        Vec3 d = p - boundsCenter_;
        r2 = std::max(r2, glm::dot(d, d));
    }
    boundsRadius_ = std::sqrt(r2);
    // Hand-filled data without sub-meshes gets one covering all indices. Existing ranges are left
    // as they are, so whoever edits the indices must update them too.
    if (subMeshes.empty()) subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
}

std::shared_ptr<Mesh> Mesh::cube(float size) {
    return MeshBuilder().box(Vec3(0.f), Vec3(size)).build();
}

std::shared_ptr<Mesh> Mesh::quad(float size) {
    return MeshBuilder().quad(glm::scale(Mat4(1.f), Vec3(size))).build();
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, int segments, int rings) {
    return MeshBuilder().sphere(Vec3(0.f), radius, segments, rings).build();
}

// --- MeshBuilder --------------------------------------------------------------------------

MeshBuilder& MeshBuilder::setTransform(const Mat4& transform) {
    transform_ = transform;
    return *this;
}

uint32_t MeshBuilder::vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
    positions_.push_back(Vec3(transform_ * Vec4(p, 1.f)));
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling; it
    // needs a transform that can be inverted.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform_)));
    normals_.push_back(glm::normalize(normalMatrix * n));
    uvs_.push_back(uv);
    return static_cast<uint32_t>(positions_.size() - 1);
}

void MeshBuilder::triangle(uint32_t a, uint32_t b, uint32_t c, int subMesh) {
    // A transform that mirrors (negative determinant) would turn the faces inside out.
    if (glm::determinant(glm::mat3(transform_)) < 0.f) std::swap(b, c);
    // A negative sub-mesh number goes to 0.
    triangles_.push_back({a, b, c, std::max(0, subMesh)});
}

MeshBuilder& MeshBuilder::box(const Vec3& center, const Vec3& size, BoxFaces faces) {
    const Vec3 h = size * 0.5f;
    // For each face: its normal and the two axes along which its texture runs (u across,
    // v up, as the face is seen from outside on screen). The screen shows +x to the right,
    // +y up and +z going into it, so for every face u x v points inwards (-normal).
    struct Face {
        Vec3 n, u, v;
    };
    const Face table[6] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (int f = 0; f < 6; ++f) {
        const Face& F = table[f];
        Vec3 c = center + F.n * h;
        Vec3 du = F.u * h, dv = F.v * h;
        // Each face has four vertices of its own, 24 per box, because neighbouring faces need
        // different normals and texture coordinates at a shared corner.
        uint32_t a = vertex(c - du - dv, F.n, {0, 0});
        uint32_t b = vertex(c + du - dv, F.n, {1, 0});
        uint32_t d = vertex(c + du + dv, F.n, {1, 1});
        uint32_t e = vertex(c - du + dv, F.n, {0, 1});
        // As u x v points inwards, going a, b, d would face into the box; a, d, b turns the normal
        // outwards.
        triangle(a, d, b, faces[f]);
        triangle(a, e, d, faces[f]);
    }
    return *this;
}

MeshBuilder& MeshBuilder::quad(const Mat4& transform, int subMesh) {
    Mat4 keep = transform_;
    // The given placement applies first, then the builder's transform. It stays set until the
    // triangles are added, because triangle() checks it for mirroring, and is then put back for
    // later primitives.
    transform_ = keep * transform;
    const Vec3 n(0, 0, -1);
    // Seen from the visible side, +x is to the right and +y up.
    uint32_t a = vertex({-0.5f, -0.5f, 0}, n, {0, 0});
    uint32_t b = vertex({0.5f, -0.5f, 0}, n, {1, 0});
    uint32_t c = vertex({0.5f, 0.5f, 0}, n, {1, 1});
    uint32_t d = vertex({-0.5f, 0.5f, 0}, n, {0, 1});
    triangle(a, c, b, subMesh);
    triangle(a, d, c, subMesh);
    transform_ = keep;
    return *this;
}

MeshBuilder& MeshBuilder::sphere(const Vec3& center, float radius, int segments, int rings,
                                 int subMesh) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    uint32_t first = static_cast<uint32_t>(positions_.size());
    for (int r = 0; r <= rings; ++r) {
        float v = static_cast<float>(r) / rings;
        float phi = v * kPi;  // from the top (+y) down
        // The last column repeats the first position with u = 1 instead of 0, so the texture does
        // not run backwards across the seam. 16 segments and 10 rings make 17 x 11 = 187 vertices.
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / segments;
            float theta = u * 2.f * kPi;
            Vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            vertex(center + n * radius, n, {u, 1.f - v});
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // Here b is the next vertex along the ring, c the one below a, and d the one below b.
            // With 16 segments and first = 0, r = 1 and s = 0 give 17, 18, 34 and 35.
            uint32_t a = first + r * row + s, b = a + 1, c = a + row, d = c + 1;
            // At the poles one of the two triangles has no area; it is left out.
            if (r > 0) triangle(a, b, d, subMesh);
            if (r < rings - 1) triangle(a, d, c, subMesh);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::cylinder(const Vec3& base, float radius, float topRadius, float height,
                                   int segments, int subMesh) {
    segments = std::max(3, segments);
    // Tilts the side normals to match the taper: radius 1, top 0 and height 2 give 0.5, and (1,
    // 0.5) is perpendicular to the side's direction (-1, 2). The lower limit avoids dividing by a
    // zero height.
    const float slope = (radius - topRadius) / std::max(height, 1e-6f);
    uint32_t first = static_cast<uint32_t>(positions_.size());
    for (int s = 0; s <= segments; ++s) {
        float u = static_cast<float>(s) / segments;
        float t = u * 2.f * kPi;
        Vec3 dir(std::cos(t), 0, std::sin(t));
        Vec3 n = glm::normalize(Vec3(dir.x, slope, dir.z));
        vertex(base + dir * radius, n, {u, 0});
        vertex(base + Vec3(0, height, 0) + dir * topRadius, n, {u, 1});
    }
    for (int s = 0; s < segments; ++s) {
        // Side vertices alternate bottom and top, so the next pair starts two further on.
        uint32_t a = first + 2 * s, b = a + 1, c = a + 2, d = a + 3;
        triangle(a, b, d, subMesh);
        triangle(a, d, c, subMesh);
    }
    // Caps: the bottom always, the top when it has an area.
    auto cap = [&](float y, float r, const Vec3& n) {
        uint32_t mid = vertex(base + Vec3(0, y, 0), n, {0.5f, 0.5f});
        uint32_t ring = static_cast<uint32_t>(positions_.size());
        // The cap repeats the rim positions with its own flat normal, which keeps the edge sharp
        // in the lighting.
        for (int s = 0; s <= segments; ++s) {
            float t = static_cast<float>(s) / segments * 2.f * kPi;
            vertex(base + Vec3(std::cos(t) * r, y, std::sin(t) * r), n,
                   {0.5f + 0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)});
        }
        for (int s = 0; s < segments; ++s) {
            // Growing angles run from +x to +z, which winds to face -y; the top cap swaps the two
            // rim vertices to face +y.
            if (n.y > 0) triangle(mid, ring + s + 1, ring + s, subMesh);
            else triangle(mid, ring + s, ring + s + 1, subMesh);
        }
    };
    cap(0.f, radius, {0, -1, 0});
    if (topRadius > 0.f) cap(height, topRadius, {0, 1, 0});
    return *this;
}

std::shared_ptr<Mesh> MeshBuilder::build() const {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = positions_;
    mesh->normals = normals_;
    mesh->uvs = uvs_;
    int count = 0;
    for (const Triangle& t : triangles_) count = std::max(count, t.subMesh + 1);
    // Numbers that no triangle uses still get an empty range, so sub-mesh i keeps matching
    // material i: using only 0 and 2 makes three, the middle one with no indices.
    for (int s = 0; s < count; ++s) {
        SubMesh sm{static_cast<uint32_t>(mesh->indices.size()), 0};
        for (const Triangle& t : triangles_) {
            if (t.subMesh != s) continue;
            mesh->indices.insert(mesh->indices.end(), {t.a, t.b, t.c});
        }
        sm.indexCount = static_cast<uint32_t>(mesh->indices.size()) - sm.firstIndex;
        mesh->subMeshes.push_back(sm);
    }
    mesh->changed();
    return mesh;
}

}  // namespace engine
