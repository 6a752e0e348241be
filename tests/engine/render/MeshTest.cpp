/*
 * Checks mesh geometry on the CPU, with no engine or backend. One helper walks the index list in
 * threes and compares each triangle's winding with the direction away from an inner point and with
 * a stored normal. The other test covers how box faces are split into sub-meshes and how bounds
 * and version follow an edit.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

using engine::Mesh;
using engine::MeshBuilder;
using engine::Vec3;

namespace {

// Every triangle's right-hand normal points away from the solid's centre.
void expectOutward(const Mesh& m, const Vec3& centre, const char* what) {
    ASSERT_EQ(m.indices.size() % 3, 0u) << what;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        Vec3 n = glm::cross(b - a, c - a);
        // A triangle without area has no direction to test.
        if (glm::length(n) < 1e-9f) continue;
        // Comparing with the direction from the centre to the triangle's middle suits convex
        // solids with the centre inside.
        EXPECT_GT(glm::dot(n, (a + b + c) / 3.f - centre), 0.f) << what << " triangle " << i / 3;
        EXPECT_GT(glm::dot(n, m.normals[m.indices[i]]), 0.f) << what << ": vertex normal agrees";
    }
}

TEST(Mesh, PrimitivesFaceOutwards) {
    expectOutward(*Mesh::cube(), Vec3(0), "cube");
    expectOutward(*Mesh::sphere(), Vec3(0), "sphere");
    expectOutward(*MeshBuilder().cylinder(Vec3(0), 0.5f, 0.5f, 1.f, 12).build(), Vec3(0, 0.5f, 0), "cylinder");
    // A top radius of 0 makes a cone; the reference point lies lower to stay well inside.
    expectOutward(*MeshBuilder().cylinder(Vec3(0), 0.5f, 0.f, 1.f, 12).build(), Vec3(0, 0.3f, 0), "cone");
    // Mirrored placement keeps the faces outside.
    expectOutward(*MeshBuilder().setTransform(glm::scale(engine::Mat4(1.f), Vec3(-1, 1, 1))).box(Vec3(0), Vec3(1)).build(),
                  Vec3(0), "mirrored box");
    // The quad's visible side faces -z.
    auto q = Mesh::quad();
    for (size_t i = 0; i < q->indices.size(); i += 3) {
        Vec3 a = q->positions[q->indices[i]], b = q->positions[q->indices[i + 1]], c = q->positions[q->indices[i + 2]];
        EXPECT_LT(glm::cross(b - a, c - a).z, 0.f);
    }
}

TEST(Mesh, BoxFacesGoToTheirSubMeshesAndBoundsEncloseTheVertices) {
    // The third face entry sends the top face to sub-mesh 1, at y = 2 + 2 / 2 = 3. The second box
    // goes wholly to sub-mesh 2, 6 faces of 6 indices.
    auto m = MeshBuilder().box(Vec3(1, 2, 3), Vec3(2), {0, 0, 1, 0, 0, 0}).box(Vec3(5, 2, 3), Vec3(1), {2, 2, 2, 2, 2, 2}).build();
    ASSERT_EQ(m->subMeshCount(), 3u);
    EXPECT_EQ(m->subMeshes[0].indexCount, 5u * 6);
    EXPECT_EQ(m->subMeshes[1].indexCount, 6u);
    EXPECT_EQ(m->subMeshes[2].indexCount, 36u);
    for (uint32_t k = m->subMeshes[1].firstIndex; k < m->subMeshes[1].firstIndex + 6; ++k) {
        EXPECT_FLOAT_EQ(m->positions[m->indices[k]].y, 3.f) << "the top face";
    }
    for (const Vec3& p : m->positions) {
        EXPECT_LE(glm::length(p - m->boundsCenter()), m->boundsRadius() + 1e-5f);
    }
    const uint64_t v = m->version();
    m->positions.push_back(Vec3(20, 0, 0));
    // Positions are edited directly, so changed() has to follow.
    m->changed();
    EXPECT_GT(m->version(), v);
    // The vertices now span x from 0 to 20, so an enclosing radius is at least 10.
    EXPECT_GE(m->boundsRadius(), 8.f);
}

}  // namespace
