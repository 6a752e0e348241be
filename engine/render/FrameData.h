#pragma once
// What one frame shows, gathered by the RenderSystem from the scene and handed to a backend:
// the camera, the lights, the mesh draws (one per material of each visible renderer), the
// camera-facing quads of effects, and the interface drawn on top in screen pixels.
// Pointers in it are valid for the length of the render call only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/anim/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Quality.h"
#include "engine/render/Texture.h"

namespace engine {

struct DrawItem {
    Mat4 model{1.f};
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    uint32_t subMesh = 0;
};

struct LightItem {
    Light::Type type = Light::Type::Directional;
    Vec3 position{0.f};
    Vec3 direction{0.f, 0.f, 1.f};  // where the light shines to
    Vec3 color{1.f};                // colour times intensity
    float range = 10.f;
    float cosOuter = 0.f;  // spot: cosine of half the cone angle
    float cosInner = 0.f;  // spot: where the fade towards the rim begins
};

// A quad that always faces the camera (particles).
struct BillboardItem {
    Vec3 position{0.f};
    Vec2 size{1.f};
    float rotation = 0.f;  // radians, about the view direction
    Vec4 color{1.f};
    const Texture* texture = nullptr;  // null: a soft round dot
    bool additive = false;
    bool onTop = false;  // drawn over the solid scene, not hidden by what stands in front
    // Its place among all the quads of the frame before those out of view were left out; the
    // share that a lower quality draws is picked by it (kNoOrder: by its place in the list).
    static constexpr uint32_t kNoOrder = UINT32_MAX;
    uint32_t order = kNoOrder;
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// An interface element in screen pixels (origin at the lower-left corner), drawn in order.
struct OverlayItem {
    enum class Kind { Picture, Text };
    Kind kind = Kind::Picture;
    Vec2 min{0.f};
    Vec2 max{0.f};
    Vec4 color{1.f};
    // Picture: the texture (null: plain colour) and the part of it shown (u0, v0, u1, v1).
    const Texture* texture = nullptr;
    Vec4 uv{0.f, 0.f, 1.f, 1.f};
    // Text: UTF-8, font size in pixels, placement in the rectangle, wrapped to its width.
    std::string text;
    float fontSize = 24.f;
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    bool wrap = false;
};

struct FrameData {
    uint64_t frame = 0;
    int width = 0;
    int height = 0;
    bool hasCamera = false;
    Mat4 view{1.f};
    Mat4 projection{1.f};
    Vec3 cameraPosition{0.f};
    Vec4 clearColor{0.f, 0.f, 0.f, 1.f};
    Vec3 ambient{0.f};
    QualityProfile quality{};
    // The scene's occlusion map (null: none) over the world rectangle from `occlusionLowerLeft`
    // of `occlusionSize`, and its shade: depth, fade start and end (see OcclusionMap).
    const Texture* occlusion = nullptr;
    Vec2 occlusionLowerLeft{0.f};
    Vec2 occlusionSize{1.f};
    Vec3 occlusionShade{0.f};
    std::vector<LightItem> lights;
    std::vector<DrawItem> draws;
    // The first `staticDraws` draws are those of renderers at rest; they are the same as in the
    // last frame with the same `staticVersion`, so a backend may keep what it built of them.
    size_t staticDraws = 0;
    uint64_t staticVersion = 0;
    std::vector<BillboardItem> billboards;
    std::vector<OverlayItem> overlay;
};

}  // namespace engine
