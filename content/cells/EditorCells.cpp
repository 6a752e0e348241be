/*
 * Builds the workshop's cell objects, the marks laid over them and the flat palette pictures of
 * the same cells. Registration only stores builder functions under the EditorGrid names; the
 * materials, textures and meshes held in statics here are made when first needed and then shared.
 * A built cell takes its body, its look behaviour and, where cellSign has a picture for its code,
 * a sign in front. The palette path creates no objects: it paints face, cap and sign pixel by
 * pixel, and keeps the result by code and folder.
 */
#include "content/cells/EditorCells.h"

#include <algorithm>
#include <map>

#include "content/looks/CellLooks.h"
#include "content/looks/SceneryLooks.h"
#include "content/looks/Shapes.h"
#include "content/ui/EditorIcons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "game/editor/EditorGrid.h"
#include "game/level/CubeControl.h"
#include "game/level/LevelFile.h"
#include "game/scenery/CubeVievControl.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

// Signs stand just in front of the cell's face, marks in front of them.
constexpr float kSignDepth = -0.52f;
constexpr float kSignSize = 0.78f;
// A unit cell's front face lies at -0.5 and smaller z is nearer the camera. The order outwards is
// sign -0.52, preview -0.55, problem -0.56, cursor -0.57; the gaps keep these see-through quads
// from sharing a plane.
constexpr float kMarkDepth = -0.56f;
constexpr int kFrameTexture = 64;

engine::Bitmap toBitmap(const engine::Picture& p) {
    engine::Bitmap b(p.width, p.height);
    // Replaces all pixel bytes at once, so the picture must hold exactly width * height * 4 of
    // them. It is a copy; the picture itself stays unchanged.
    b.bytes() = p.rgba;
    return b;
}

// A see-through material that ignores the light, so a sign or a mark reads in deep rows too.
std::shared_ptr<engine::Material> overlay(const std::string& name, std::shared_ptr<engine::Texture> texture, const Vec4& colour = Vec4(1.f)) {
    auto m = std::make_shared<engine::Material>(name, colour, std::move(texture));
    m->lit = false;
    m->transparent = true;
    return m;
}

// A square frame `thickness` of the picture wide (0..0.5), in one colour.
std::shared_ptr<engine::Texture> frame(float thickness, engine::Rgba8 colour) {
    engine::Bitmap b(kFrameTexture, kFrameTexture, {0, 0, 0, 0});
    // The width is cut to whole texels: 0.09 * 64 = 5.76 gives 5, and 0.14 gives 8. At least one
    // texel is painted, even for thickness 0.
    const int edge = std::max(1, static_cast<int>(thickness * kFrameTexture));
    for (int y = 0; y < kFrameTexture; ++y) {
        for (int x = 0; x < kFrameTexture; ++x) {
            // Distance to the nearest edge, 0 on the outermost texels, so d < edge paints the same
            // width on all four sides.
            const int d = std::min({x, y, kFrameTexture - 1 - x, kFrameTexture - 1 - y});
            if (d < edge) b.set(x, y, colour);
        }
    }
    return std::make_shared<engine::Texture>(std::move(b));
}

const std::shared_ptr<engine::Mesh>& square() {
    static const auto mesh = engine::Mesh::quad(1.f);
    return mesh;
}

// The sign of what the cell hides, facing the camera whatever turn the cell's look gives it.
void addSign(GameObject* cell, char32_t code, bool turned) {
    std::shared_ptr<engine::Picture> picture = cellSign(code);
    // A code without a sign leaves here, before an empty material entry is made for it.
    if (!picture) return;
    static std::map<char32_t, std::shared_ptr<engine::Material>> materials;
    // A reference into the map, so the assignment below fills the cache and later cells of this
    // code share one material.
    auto& m = materials[code];
    if (!m) m = overlay(picture->name, std::make_shared<engine::Texture>(toBitmap(*picture)));
    GameObject* sign = GameObject::create("Sign", cell);
    placeAsUnturned(sign, {0.f, 0.f, kSignDepth}, turned);
    sign->setLocalScale(Vec3(kSignSize));
    addMeshRenderer(sign, square(), {m});
}

GameObject* buildEditorCell(CubeControl::Cubes kind) {
    const char32_t code = CubeControl::LetterOf(kind);
    auto* cell = GameObject::create(CharToUtf8(code));
    addCellBody(cell, kind);
    cell->addComponent<CubeVievControl>()->ShownKind = kind;
    // The sign is told of the same turn that the look applies to this kind, so the two must agree
    // or the sign would leave the front.
    addSign(cell, code, CubeVievControl::TurnsFaceUp(kind));
    return cell;
}

GameObject* buildUnknownCell() {
    static const auto look = std::make_shared<engine::Material>("EditorUnknown", Vec4(0.55f, 0.1f, 0.45f, 1.f));
    auto* cell = GameObject::create("Unknown");
    addMeshRenderer(cell, engine::Mesh::cube(1.f), {look});
    addSign(cell, U'?', false);
    return cell;
}

// Depth and size sit on the child, so the root can be moved to a cell without losing the offset
// towards the camera.
GameObject* buildMark(const char* name, const std::shared_ptr<engine::Material>& look, float size, float depth) {
    auto* mark = GameObject::create(name);
    GameObject* face = GameObject::create("Face", mark);
    face->setLocalPosition({0.f, 0.f, depth});
    face->setLocalScale(Vec3(size, size, 1.f));
    addMeshRenderer(face, square(), {look});
    return mark;
}

// Samples a bitmap that tiles, at (u, v) across it (0..1 each, v from the top).
Vec4 sample(const engine::Bitmap& b, float u, float v) {
    if (b.empty()) return Vec4(0.f);
    // u = 1 would give x = width, one past the last column; the clamp brings it back.
    const int x = std::clamp(static_cast<int>(u * b.width()), 0, b.width() - 1);
    const int y = std::clamp(static_cast<int>(v * b.height()), 0, b.height() - 1);
    const engine::Rgba8 c = b.at(x, y);
    return Vec4(c.r, c.g, c.b, c.a) / 255.f;
}

}  // namespace

void registerEditorCellTemplates() {
    for (int32_t k = 0; k < CubeControl::kCubeKinds; ++k) {
        const auto kind = static_cast<CubeControl::Cubes>(k);
        // The builder runs after the loop has moved on, so it captures kind by value.
        engine::Registry::addTemplate(EditorGrid::kCellTemplate + CharToUtf8(CubeControl::LetterOf(kind)),
                                      [kind] { return buildEditorCell(kind); });
    }
    engine::Registry::addTemplate(EditorGrid::kUnknownTemplate, buildUnknownCell);
    // The marks' frames are painted when a mark is first made, not for every game that starts.
    engine::Registry::addTemplate(EditorGrid::kCursorTemplate, [] {
        static const auto cursor = overlay("EditorCursor", frame(0.09f, {255, 236, 150, 255}));
        // At 1.12 the cursor reaches 0.06 past each side of a unit cell, so it still shows around
        // a problem frame on the same cell.
        return buildMark("Cursor", cursor, 1.12f, kMarkDepth - 0.01f);
    });
    engine::Registry::addTemplate(EditorGrid::kProblemTemplate, [] {
        static const auto problem = overlay("EditorProblem", frame(0.14f, {235, 40, 30, 255}));
        return buildMark("Problem", problem, 1.f, kMarkDepth);
    });
    engine::Registry::addTemplate(EditorGrid::kPreviewTemplate, [] {
        static const auto preview = overlay("EditorPreview", nullptr, Vec4(1.f, 0.9f, 0.4f, 0.28f));
        return buildMark("Preview", preview, 1.f, kMarkDepth + 0.01f);
    });
}

std::shared_ptr<engine::Picture> paletteLook(char32_t code, const std::string& folder) {
    static std::map<std::pair<char32_t, std::string>, std::shared_ptr<engine::Picture>> made;
    // The empty folder and "/Winter" are separate keys, so each season has its own picture of a
    // code.
    auto& picture = made[{code, folder}];
    if (picture) return picture;
    constexpr int size = 96;
    const std::optional<CubeControl::Cubes> kind = CubeControl::CubeFromLetter(code);
    engine::Bitmap face, cap;
    if (code == U' ') {
        if (auto m = sceneryMaterial("Materials" + folder + "/Back1")) face = m->mainTexture->bitmap();
    } else if (kind) {
        if (auto t = cellFaceTexture(*kind, folder)) face = t->bitmap();
        if (*kind == CubeControl::Grass_A || *kind == CubeControl::GrasWithBomb_C) {
            if (auto m = sceneryMaterial("Materials" + folder + "/Gras1")) cap = m->mainTexture->bitmap();
        }
    }
    std::shared_ptr<engine::Picture> sign = code == U' ' ? nullptr : cellSign(kind ? code : U'?');
    // Assigned through the map reference, which stores the picture for later calls; the pixels are
    // filled in below.
    picture = std::make_shared<engine::Picture>();
    picture->name = "UI/Editor/Palette/" + CharToUtf8(code) + folder;
    picture->width = picture->height = size;
    picture->rgba.resize(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres: x = 0 gives 0.0052 and x = 95 gives 0.9948, so u and v
            // stay inside 0..1.
            const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            Vec4 c = kind || code == U' ' ? sample(face, u, v) : Vec4(0.55f, 0.1f, 0.45f, 1.f);
            c.a = 1.f;
            // The whole cap picture is squeezed into the top 23 of 96 rows. It must come after the
            // face and before the sign, which is blended over both.
            if (!cap.empty() && v < 0.24f) c = sample(cap, u, v / 0.24f);
            if (sign) {
                // The sign over the middle, a little smaller than the face.
                const float su = (u - 0.5f) / 0.8f + 0.5f, sv = (v - 0.5f) / 0.8f + 0.5f;
                // The sign covers the middle 0.8 of the face: u = 0.1 maps to su = 0 and u = 0.9
                // to su = 1. Outside that range the index below would leave the sign's pixels.
                if (su >= 0.f && su < 1.f && sv >= 0.f && sv < 1.f) {
                    const int sx = static_cast<int>(su * sign->width), sy = static_cast<int>(sv * sign->height);
                    const uint8_t* s = &sign->rgba[(static_cast<size_t>(sy) * sign->width + sx) * 4];
                    const float a = s[3] / 255.f;
                    c = Vec4(glm::mix(Vec3(c), Vec3(s[0], s[1], s[2]) / 255.f, a), 1.f);
                }
            }
            uint8_t* px = &picture->rgba[(static_cast<size_t>(y) * size + x) * 4];
            // Adding 0.5 rounds to the nearest byte: 0.5 gives 128, and 1 gives 255.5, cut to 255.
            for (int k = 0; k < 4; ++k) px[k] = static_cast<uint8_t>(std::clamp(c[k], 0.f, 1.f) * 255.f + 0.5f);
        }
    }
    return picture;
}

}  // namespace content
