#pragma once
// A mesh: vertex data (positions, normals, texture coordinates) and triangle indices, split
// into sub-meshes. A renderer's material list pairs material i with sub-mesh i; materials past
// the last sub-mesh draw the last sub-mesh once more, on top (a second pass).
//
// Meshes are plain data made in code. MeshBuilder puts primitives together:
//
//     MeshBuilder b;
//     b.box(Vec3(0), Vec3(1), {0, 0, 1, 0, 0, 0});   // the +y face goes to sub-mesh 1
//     auto mesh = b.build();

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class Mesh {
public:
    Mesh();

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;

    // After editing the data: recomputes the bounds and asks the backend to upload again.
    void changed();

    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }
    size_t subMeshCount() const { return subMeshes.size(); }
    // A sphere around every vertex, in the mesh's own space.
    const Vec3& boundsCenter() const { return boundsCenter_; }
    float boundsRadius() const { return boundsRadius_; }

    // Common shapes, centred on the origin.
    static std::shared_ptr<Mesh> cube(float size = 1.f);
    // A square in the x-y plane whose visible side faces -z (towards a camera looking +z).
    static std::shared_ptr<Mesh> quad(float size = 1.f);
    static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 16, int rings = 10);

private:
    uint64_t id_;
    uint64_t version_ = 1;
    Vec3 boundsCenter_{0.f};
    float boundsRadius_ = 0.f;
};

// Builds a mesh from primitives. Each primitive goes into a sub-mesh (0 unless given); the
// optional transform places it. Every triangle's normal by the right-hand rule, (b - a) x
// (c - a), points out of the solid.
class MeshBuilder {
public:
    // Faces in the order +x, -x, +y, -y, +z, -z; the array gives each face's sub-mesh.
    using BoxFaces = std::array<int, 6>;

    MeshBuilder& box(const Vec3& center, const Vec3& size, BoxFaces faces = {0, 0, 0, 0, 0, 0});
    // Square in the x-y plane facing -z, or any placement through `transform`.
    MeshBuilder& quad(const Mat4& transform, int subMesh = 0);
    MeshBuilder& sphere(const Vec3& center, float radius, int segments, int rings, int subMesh = 0);
    // Along +y from `base`; `topRadius` 0 makes a cone (spikes), equal radii a cylinder.
    MeshBuilder& cylinder(const Vec3& base, float radius, float topRadius, float height,
                          int segments, int subMesh = 0);
    // Applies to the primitives added after it (until the next call); identity by default.
    MeshBuilder& setTransform(const Mat4& transform);

    std::shared_ptr<Mesh> build() const;

private:
    struct Triangle {
        uint32_t a, b, c;
        int subMesh;
    };
    uint32_t vertex(const Vec3& p, const Vec3& n, const Vec2& uv);
    void triangle(uint32_t a, uint32_t b, uint32_t c, int subMesh);

    Mat4 transform_{1.f};
    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<Triangle> triangles_;
};

}  // namespace engine
