#include "content/looks/CellLooks.h"

#include <memory>
#include <string>

#include "content/media/Effects.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "game/level/CubeControl.h"
#include "content/looks/SceneryLooks.h"
#include "content/looks/Shapes.h"
#include "game/scenery/BGviev.h"
#include "game/scenery/CellSides.h"
#include "game/scenery/CubeVievControl.h"

namespace content {

using engine::GameObject;
using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

const Vec4 CellPalette::kLava{1.00f, 0.42f, 0.05f, 1.f};
const Vec4 CellPalette::kGold{1.00f, 0.82f, 0.15f, 1.f};
const Vec4 CellPalette::kStairs{0.90f, 0.72f, 0.45f, 1.f};
const Vec4 CellPalette::kSpikes{0.86f, 0.88f, 0.92f, 1.f};
const Vec4 CellPalette::kFlame{1.00f, 0.55f, 0.10f, 1.f};

namespace {

using Cubes = CubeControl::Cubes;

constexpr int kTextureSize = 64;
// The backdrop stands just behind the cell's back face, so the cube hides it while it stands.
constexpr float kBackdropDepth = 0.52f;

engine::Rgba8 bytes(const Vec4& c, float f = 1.f) {
    auto b = [f](float v) { return static_cast<uint8_t>(std::clamp(v * f, 0.f, 1.f) * 255.f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

// A material whose texture carries the colour (the material's own colour stays white, so a
// tint set later by the scenery multiplies the texture as it was made).
std::shared_ptr<engine::Material> textured(const char* name, std::shared_ptr<engine::Texture> texture) {
    return std::make_shared<engine::Material>(name, Vec4(1.f), std::move(texture));
}

std::shared_ptr<engine::Material> plain(const char* name, const Vec4& colour, const Vec3& glow = Vec3(0.f)) {
    auto m = std::make_shared<engine::Material>(name, colour);
    m->emission = glow;
    return m;
}

// Everything below is made once and shared by every cell, so the renderer draws each kind of
// cell in one batch. The dirt, grass, stone and backdrop looks are the scenery's (the look
// behaviours pick among them as the cells start); these are the looks a template is made with.
struct Looks {
    std::shared_ptr<engine::Material> dirt = sceneryMaterial("Materials/Dirt1");
    std::shared_ptr<engine::Material> grass = sceneryMaterial("Materials/Gras1");
    std::shared_ptr<engine::Material> stone = sceneryMaterial("Materials/Stone1");
    std::shared_ptr<engine::Material> crackedStone = textured("CrackedStone", crackedStoneTexture());
    std::shared_ptr<engine::Material> lava = lavaMaterial();
    std::shared_ptr<engine::Material> backdrop = sceneryMaterial("Materials/Back1");
    std::shared_ptr<engine::Material> gold = plain("GoldPiece", CellPalette::kGold, Vec3(0.25f, 0.18f, 0.f));
    std::shared_ptr<engine::Material> wood = plain("StairsWood", CellPalette::kStairs);
    std::shared_ptr<engine::Material> steel = plain("SpikesSteel", CellPalette::kSpikes);
    std::shared_ptr<engine::Material> spikesBase = plain("SpikesBase", CellPalette::kSpikes * Vec4(0.35f, 0.35f, 0.35f, 1.f));
    std::shared_ptr<engine::Material> flameOuter = glowing("FlameOuter", CellPalette::kFlame);
    std::shared_ptr<engine::Material> haloGlow = glowing("PickupHalo", {0.95f, 0.9f, 0.6f, 1.f});
    std::shared_ptr<engine::Material> flameInner = glowing("FlameInner", {1.f, 0.92f, 0.45f, 1.f});

    std::shared_ptr<engine::Mesh> cube = engine::Mesh::cube(1.f);
    std::shared_ptr<engine::Mesh> grassCube = grassMesh(Mat4(1.f));
    std::shared_ptr<engine::Mesh> turnedCube = engine::MeshBuilder().setTransform(unturn()).box(Vec3(0.f), Vec3(1.f)).build();
    std::shared_ptr<engine::Mesh> turnedGrassCube = grassMesh(unturn());
    std::shared_ptr<engine::Mesh> tile = engine::Mesh::quad(1.f);
    std::shared_ptr<engine::Mesh> nugget = engine::MeshBuilder()
                                                .sphere({-0.08f, -0.36f, 0.f}, 0.14f, 12, 8)
                                                .sphere({0.12f, -0.39f, 0.02f}, 0.11f, 10, 6)
                                                .sphere({0.03f, -0.22f, -0.02f}, 0.1f, 10, 6)
                                                .build();
    std::shared_ptr<engine::Mesh> ladder = ladderMesh();
    // A disc facing the camera, a little behind the middle of the cell.
    std::shared_ptr<engine::Mesh> halo =
        engine::MeshBuilder()
            .setTransform(glm::translate(Mat4(1.f), Vec3(0.f, -0.15f, 0.3f)) *
                          glm::mat4_cast(engine::fromToRotation({0.f, 1.f, 0.f}, {0.f, 0.f, -1.f})))
            .cylinder(Vec3(0.f), 0.3f, 0.3f, 0.02f, 20)
            .build();
    std::shared_ptr<engine::Mesh> spikes = spikesMesh();
    std::shared_ptr<engine::Mesh> flame = engine::MeshBuilder()
                                              .cylinder({0.f, -0.5f, 0.f}, 0.24f, 0.f, 0.7f, 12, 0)
                                              .cylinder({0.f, -0.5f, -0.05f}, 0.13f, 0.f, 0.45f, 10, 1)
                                              .build();

    // The rotation that undoes the face-up turn of the look behaviour.
    static Mat4 unturn() {
        return glm::mat4_cast(glm::inverse(CubeVievControl::FaceUpTurn()));
    }
    // Sub-mesh 0 the dirt body, sub-mesh 1 the grass cap: a grass cell's two materials.
    // The cap's front ends in a ragged row of blades (icicles of snow in winter) over the dirt.
    static std::shared_ptr<engine::Mesh> grassMesh(const Mat4& transform) {
        const float o = kCapOverhang;
        auto mesh = engine::MeshBuilder()
                        .setTransform(transform)
                        .box(Vec3(0.f), Vec3(1.f))
                        .box({0.f, 0.5f - 0.5f * kCapHeight + 0.5f * o, 0.f}, {1.f + 2 * o, kCapHeight + o, 1.f + 2 * o},
                             {1, 1, 1, 1, 1, 1})
                        .build();
        addFringe(*mesh, 1, transform, -0.5f - o, 0.5f + o, 0.5f - kCapHeight, -0.5f - o, kFringeLength, 41);
        return mesh;
    }
    static std::shared_ptr<engine::Mesh> ladderMesh() {
        engine::MeshBuilder b;
        for (float x : {-0.3f, 0.3f}) b.box({x, 0.f, 0.f}, {0.08f, 1.f, 0.08f});
        for (float y : {-0.375f, -0.125f, 0.125f, 0.375f}) b.box({0.f, y, 0.f}, {0.56f, 0.06f, 0.06f});
        return b.build();
    }
    static std::shared_ptr<engine::Mesh> spikesMesh() {
        engine::MeshBuilder b;
        b.box({0.f, -0.46f, 0.f}, {0.92f, 0.08f, 0.6f}, {1, 1, 1, 1, 1, 1});
        for (float x : {-0.33f, -0.11f, 0.11f, 0.33f}) b.cylinder({x, -0.42f, 0.f}, 0.1f, 0.f, 0.5f, 10, 0);
        return b.build();
    }
    static std::shared_ptr<engine::Material> glowing(const char* name, const Vec4& colour) {
        auto m = plain(name, colour);
        m->lit = false;
        return m;
    }
    static std::shared_ptr<engine::Material> lavaMaterial() {
        auto m = textured("Lava", engine::Texture::waves(kTextureSize, 3, bytes(CellPalette::kLava),
                                                          bytes({0.75f, 0.08f, 0.02f, 1.f}), 17));
        m->emission = Vec3(0.35f, 0.1f, 0.f);  // lava glows in the dark of deep rows
        return m;
    }
};

const Looks& looks() {
    static const Looks l = [] {
        Looks made;
        // Plain cubes show only the sides that can be seen (CellSides); a grass cap stands out
        // over its neighbours, so grass cells keep all of theirs.
        CellSides::Offer(made.cube);
        CellSides::Offer(made.turnedCube, CubeVievControl::FaceUpTurn());
        return made;
    }();
    return l;
}

}  // namespace

void placeAsUnturned(GameObject* part, const Vec3& at, bool turned) {
    if (turned) {
        const engine::Quat undo = glm::inverse(CubeVievControl::FaceUpTurn());
        part->setLocalRotation(undo);
        part->setLocalPosition(undo * at);
    } else {
        part->setLocalPosition(at);
    }
}

namespace {

void addBackdrop(GameObject* cell, bool turned) {
    GameObject* bg = cell->find(CubeControl::kBackdropChild);
    if (!bg) return;
    placeAsUnturned(bg, {0.f, 0.f, kBackdropDepth}, turned);
    addMeshRenderer(bg, looks().tile, {looks().backdrop});
    bg->addComponent<BGviev>();
}

void addFlameSparks(GameObject* flame) { addEffect(flame, "Sparks", engine::Vec3(0.f), kFlameSparks); }

// The models of what a cell lets go; they stay hidden inside it until then.
void addContentLook(GameObject* cell, Cubes kind) {
    const Looks& l = looks();
    switch (kind) {
        case Cubes::Gold_G:
            if (GameObject* gold = cell->find("GoldHolder/Gold")) addMeshRenderer(gold, l.nugget, {l.gold});
            break;
        case Cubes::Stairs_S:
            if (GameObject* stairs = cell->find("Stairs")) addMeshRenderer(stairs, l.ladder, {l.wood});
            break;
        case Cubes::Ships_P:
            if (GameObject* spikes = cell->find("ShipsHolder/Ships")) addMeshRenderer(spikes, l.spikes, {l.steel, l.spikesBase});
            break;
        case Cubes::Flame_F:
            if (GameObject* flame = cell->find(CubeControl::kFlameChild)) {
                addMeshRenderer(flame, l.flame, {l.flameOuter, l.flameInner});
                addFlameSparks(flame);
            }
            break;
        case Cubes::JustBombWeapon_J:
        case Cubes::JustDynamiteWeapon_I:
            // The pickup brings its own model; a pale disc behind it makes it stand out on the
            // dark backdrop of the hole.
            if (GameObject* pickup = cell->find(kind == Cubes::JustBombWeapon_J ? "JustBombWeapon/Pickup"
                                                                               : "JustDynamiteWeapon/Pickup")) {
                addMeshRenderer(GameObject::create("Halo", pickup), l.halo, {l.haloGlow});
            }
            break;
        default:
            break;  // bombs bring their own models; enemies are the enemies' own
    }
}

}  // namespace

GameObject* buildBackTile() {
    auto* tile = GameObject::create("BackTile");
    addMeshRenderer(tile, looks().tile, {looks().backdrop});
    tile->addComponent<BGviev>();
    return tile;
}

void addCellBody(GameObject* cell, int32_t typeCube) {
    const Looks& l = looks();
    const auto kind = static_cast<Cubes>(typeCube);
    const bool turned = CubeVievControl::TurnsFaceUp(typeCube);
    const auto& cube = turned ? l.turnedCube : l.cube;
    switch (kind) {
        case Cubes::Grass_A:
        case Cubes::GrasWithBomb_C:
            addMeshRenderer(cell, turned ? l.turnedGrassCube : l.grassCube, {l.dirt, l.grass});
            break;
        case Cubes::DontDestroy_X:
            addMeshRenderer(cell, cube, {l.stone});
            break;
        case Cubes::BrokenDontDestroy_Z:
            addMeshRenderer(cell, cube, {l.crackedStone});
            break;
        case Cubes::Lava_L:
            addMeshRenderer(cell, cube, {l.lava});
            break;
        default:
            addMeshRenderer(cell, cube, {l.dirt});  // every hidden content looks like plain dirt
            break;
    }
}

void addCellLook(GameObject* cell, int32_t typeCube) {
    addCellBody(cell, typeCube);
    addBackdrop(cell, CubeVievControl::TurnsFaceUp(typeCube));
    addContentLook(cell, static_cast<Cubes>(typeCube));
}

std::shared_ptr<engine::Texture> cellFaceTexture(int32_t typeCube, const std::string& folder) {
    const Looks& l = looks();
    auto scenery = [&](const char* name) {
        auto m = sceneryMaterial("Materials" + folder + "/" + name);
        return m ? m->mainTexture : nullptr;
    };
    switch (static_cast<Cubes>(typeCube)) {
        case Cubes::DontDestroy_X: return scenery("Stone1");
        case Cubes::BrokenDontDestroy_Z: return l.crackedStone->mainTexture;
        case Cubes::Lava_L: return l.lava->mainTexture;
        default: return scenery("Dirt1");
    }
}

}  // namespace content
