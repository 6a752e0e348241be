#include "content/scenes/LevelBackground.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/looks/Paint.h"
#include "content/looks/SceneryLooks.h"
#include "content/looks/Shapes.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "game/scenery/BackFill.h"
#include "game/scenery/FarScenery.h"
#include "game/scenery/FonControl.h"
#include "game/scenery/HoleShade.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Mat4;
using engine::Vec3;

// The strips reach 30 cells out from the grid, so even a very wide window sees no end to
// them, and 116 cells down, past the floor of the deepest level (99 rows); they are as deep
// as the trees stand back. Their tops lie on the ground line, the top of row 1.
constexpr float kStripWidth = 30.f;
constexpr float kStripHeight = 116.f;
constexpr float kStripDepth = 14.f;
constexpr float kStripTop = 1.f;  // above the strip's own position, y = -1.5
// The floor: from the grid's left edge to past the right strip of the widest level.
constexpr float kFloorWidth = 130.f;
constexpr float kFloorHeight = 14.f;
// The ground line (the top of row 1), on which trees and hills stand.
constexpr float kGround = -0.5f;
// The far background.
constexpr float kHillsNearDepth = 70.f, kHillsFarDepth = 150.f, kSkyDepth = 250.f;
constexpr float kFarLeft = -1000.f, kFarRight = 1100.f;
// What stands far off is seen only over the ground line at the level's front; from a camera
// at the top of a level (y = -1, z = -9) that line hides everything at depth z below
// -1 + 0.5 (z + 9) / 8.5: some 14 units at the sky's depth, 3.6 at the near hills', 8.4 at
// the far ones'. The far pieces begin a little below that, so they cost nothing where they
// could never show.
constexpr float kSkyFoot = 8.f;
constexpr float kHillsNearFoot = 1.5f, kHillsFarFoot = 5.f;
constexpr float kSkyTextureWidth = 800.f;  // world units one sky picture spans across

// A strip of earth from x0 to x1 (its own x), its top at kStripTop: sub-mesh 0 the grass
// cap with its fringe, sub-mesh 1 the earth. The earth's texture runs in world units, a
// picture across two cells, the cap's as on a cell: one picture a cell across. The side that
// faces the grid (`inner`, +x or -x) stands behind the grid's cells and is left out.
std::shared_ptr<engine::Mesh> stripMesh(float x0, float x1, const Vec3& inner) {
    const float w = x1 - x0, o = kCapOverhang;
    engine::MeshBuilder b;
    b.box({x0 + w * 0.5f, kStripTop - kStripHeight * 0.5f, kStripDepth * 0.5f}, {w, kStripHeight, kStripDepth},
          {1, 1, 1, 1, 1, 1});
    b.box({x0 + w * 0.5f, kStripTop - 0.5f * kCapHeight + 0.5f * o, kStripDepth * 0.5f},
          {w, kCapHeight + o, kStripDepth + 2 * o});
    auto mesh = b.build();
    // The builder made the body's 24 vertices first, then the cap's.
    worldUvs(*mesh, 2.f, 0, 24);
    for (size_t i = 24; i < mesh->uvs.size(); ++i) {
        const Vec3 n = mesh->normals[i];
        // Along the strip one picture a cell; across the cap the whole picture.
        if (std::abs(n.x) < 0.5f) mesh->uvs[i].x *= w;
        if (std::abs(n.y) > 0.5f) mesh->uvs[i].y *= kStripDepth;
    }
    addFringe(*mesh, 0, Mat4(1.f), x0, x1, kStripTop - kCapHeight, -o, kFringeLength, 43);
    dropFaces(*mesh, inner);
    dropFaces(*mesh, {0.f, 0.f, 1.f});  // the back, which nothing sees
    return mesh;
}

// The floor stands under the grid's last row, which for a file that ends with a line feed is an
// empty one: the floor reaches up through that row to the last row of cells. Its front stands
// a little back, so where the last row is not empty the cells hide it. Being set back, it
// starts a cell inside the left strip: begun at the strip's edge, the step between the two
// fronts would show as a thin line of sky down the screen.
std::shared_ptr<engine::Mesh> floorMesh() {
    const float top = 1.f, front = 0.02f, start = -1.f;
    auto mesh = engine::MeshBuilder()
                    .box({(start + kFloorWidth) * 0.5f, (top - kFloorHeight) * 0.5f, (front + kStripDepth) * 0.5f},
                         {kFloorWidth - start, top + kFloorHeight, kStripDepth - front})
                    .build();
    worldUvs(*mesh, 2.f);
    // Its top stands under the grid's last row and its back away from the camera.
    dropFaces(*mesh, {0.f, 1.f, 0.f});
    dropFaces(*mesh, {0.f, 0.f, 1.f});
    return mesh;
}

// A flat square facing the camera from x0..x1, y0..y1.
std::shared_ptr<engine::Mesh> panel(float x0, float x1, float y0, float y1, float z) {
    const Mat4 t = glm::scale(glm::translate(Mat4(1.f), Vec3((x0 + x1) * 0.5f, (y0 + y1) * 0.5f, z)),
                              Vec3(x1 - x0, y1 - y0, 1.f));
    return engine::MeshBuilder().quad(t).build();
}

// A range of hills along the horizon at depth z: its ridge at height ridge(x), its foot at
// `footLevel`, where the ground line hides it. Texture v runs from the foot (0) to the ridge
// (1), u one picture every 16 units.
template <class Ridge>
std::shared_ptr<engine::Mesh> hillsMesh(float z, float footLevel, Ridge ridge) {
    auto mesh = std::make_shared<engine::Mesh>();
    const float step = 2.f;
    for (float x = kFarLeft; x <= kFarRight + 0.1f; x += step) {
        const float top = ridge(x);
        const float foot = std::min(footLevel, top - 0.2f);
        for (auto [y, v] : {std::pair{foot, 0.f}, std::pair{foot, 0.f}, std::pair{top, 1.f}}) {
            mesh->positions.push_back({x, y, z});
            mesh->normals.push_back({0.f, 0.f, -1.f});
            mesh->uvs.push_back({x / 16.f, v});
        }
    }
    const uint32_t columns = static_cast<uint32_t>(mesh->positions.size() / 3);
    for (uint32_t c = 0; c + 1 < columns; ++c) {
        for (uint32_t level = 0; level < 2; ++level) {
            const uint32_t bl = c * 3 + level, tl = bl + 1, br = bl + 3, tr = br + 1;
            // Seen from -z with x to the right: top left, top right, bottom left faces -z.
            mesh->indices.insert(mesh->indices.end(), {tl, tr, bl, tr, br, bl});
        }
    }
    mesh->changed();
    return mesh;
}

// The sky's quad from kSkyFoot up; its picture spans kSkyBottom to kSkyTop (the sky's
// painter lays its horizon out for that span) and repeats across every kSkyTextureWidth.
std::shared_ptr<engine::Mesh> skyMesh() {
    auto mesh = panel(kFarLeft, kFarRight, kSkyFoot, kSkyTop, kSkyDepth);
    for (size_t i = 0; i < mesh->uvs.size(); ++i) {
        mesh->uvs[i] = {(mesh->positions[i].x - kFarLeft) / kSkyTextureWidth,
                        (mesh->positions[i].y - kSkyBottom) / (kSkyTop - kSkyBottom)};
    }
    mesh->changed();
    return mesh;
}

// One tree, at size 1 some 3.4 cells tall: a trunk and a crown of four clumps of leaves. The
// crown is the tree's first child, as the background generator expects.
struct TreeModel {
    std::shared_ptr<engine::Mesh> crown = engine::MeshBuilder()
                                              .sphere({0.f, 2.3f, 0.f}, 0.95f, 14, 9)
                                              .sphere({-0.6f, 1.9f, 0.15f}, 0.7f, 12, 8)
                                              .sphere({0.62f, 1.95f, -0.1f}, 0.72f, 12, 8)
                                              .sphere({0.1f, 2.85f, 0.05f}, 0.62f, 12, 8)
                                              .build();
    std::shared_ptr<engine::Mesh> trunk = engine::MeshBuilder()
                                              .cylinder({0.f, 0.f, 0.f}, 0.17f, 0.09f, 2.f, 10)
                                              .cylinder({0.05f, 1.2f, 0.f}, 0.07f, 0.02f, 0.7f, 6)
                                              .build();
};

const TreeModel& treeModel() {
    static const TreeModel m;
    return m;
}

// A tree holder at `position` under `parent`; its tree stays hidden until the background
// generator has drawn whether it shows.
void addTreeHolder(GameObject* parent, const Vec3& position, float turn) {
    auto* holder = GameObject::create("TreeParent", parent);
    holder->setLocalPosition(position);
    holder->addComponent<FonControl>()->Fon = FonControl::TreeParent;
    auto* tree = GameObject::create("Tree", holder);
    tree->setLocalRotation(glm::angleAxis(turn, Vec3(0.f, 1.f, 0.f)));
    addMeshRenderer(GameObject::create("Leaves", tree), treeModel().crown, {sceneryMaterial("Materials/Leaves")});
    addMeshRenderer(GameObject::create("Trunk", tree), treeModel().trunk, {sceneryMaterial("Materials/Bark")});
    tree->setActive(false);
}

// Holders spread over a stretch of ground (x0..x1 along it, z0..z1 into the picture), at the
// height `y` of the ground in the parent's space.
void addTreeHolders(GameObject* parent, int count, float x0, float x1, float y, float z0, float z1, uint32_t seed) {
    paint::Dice d(seed);
    const float step = (x1 - x0) / count;
    for (int i = 0; i < count; ++i) {
        addTreeHolder(parent, {x0 + step * (i + d.range(0.15f, 0.85f)), y, d.range(z0, z1)}, d.range(0.f, 6.28f));
    }
}

GameObject* fonPiece(const char* name, GameObject* parent, FonControl::FonComponents kind,
                     std::shared_ptr<engine::Mesh> mesh, std::vector<std::shared_ptr<engine::Material>> list) {
    auto* piece = GameObject::create(name, parent);
    addMeshRenderer(piece, std::move(mesh), std::move(list));
    piece->addComponent<FonControl>()->Fon = kind;
    return piece;
}

GameObject* farPiece(const char* name, GameObject* parent, std::shared_ptr<engine::Mesh> mesh, const char* material) {
    auto* piece = GameObject::create(name, parent);
    addMeshRenderer(piece, std::move(mesh), {sceneryMaterial(std::string("Materials/") + material)});
    piece->addComponent<FarScenery>()->materialNames = {material};
    return piece;
}

}  // namespace

GameObject* buildLevelBackground(bool withHoles) {
    auto* root = GameObject::create("Background");
    const auto grass = sceneryMaterial("Materials/Gras1"), earth = sceneryMaterial("Materials/Fon");

    // Where the pieces stand until they are fitted: around a level of 12 x 12.
    GameObject* left = fonPiece("Left", root, FonControl::Left, stripMesh(14.f - kStripWidth, 14.f, {1.f, 0.f, 0.f}), {grass, earth});
    left->setLocalPosition(FonControl::kLeftPosition);
    GameObject* right = fonPiece("Right", root, FonControl::Right, stripMesh(0.f, kStripWidth, {-1.f, 0.f, 0.f}), {grass, earth});
    right->setLocalPosition(FonControl::kRightPosition + Vec3(12.f, 0.f, 0.f));
    GameObject* down = fonPiece("Down", root, FonControl::Down, floorMesh(), {earth});
    down->setLocalPosition(FonControl::kDownPosition - Vec3(0.f, 12.f, 0.f));

    // Trees on the strips, a few cells back from their front edge, and behind the grid.
    addTreeHolders(left, 8, 14.f - 24.f, 13.f, kStripTop, 2.f, 10.f, 61);
    addTreeHolders(right, 8, 1.f, 24.f, kStripTop, 2.f, 10.f, 62);
    auto* trees = GameObject::create("Trees", root);
    addTreeHolders(trees, 33, 0.f, 99.f, kGround, 2.5f, 12.f, 63);

    // Backdrop tiles where the level file leaves cells open, as dug cells have them, and the
    // shade along every hole's border.
    if (withHoles) {
        GameObject* holes = GameObject::create("Holes", root);
        holes->addComponent<BackFill>();
        holes->addComponent<HoleShade>();
    }

    farPiece("HillsNear", root, hillsMesh(kHillsNearDepth, kHillsNearFoot, [](float x) {
                 return 5.f + 2.5f * std::sin(x * 0.045f + 1.f) + 1.5f * std::sin(x * 0.11f + 2.f) + 0.8f * std::sin(x * 0.27f);
             }), "HillsNear");
    farPiece("HillsFar", root, hillsMesh(kHillsFarDepth, kHillsFarFoot, [](float x) {
                 return 14.f + 7.f * std::sin(x * 0.021f) + 4.f * std::sin(x * 0.057f + 1.f) + 2.f * std::sin(x * 0.13f + 3.f);
             }), "HillsFar");
    farPiece("Sky", root, skyMesh(), "Sky");
    return root;
}

}  // namespace content
