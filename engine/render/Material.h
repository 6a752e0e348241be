#pragma once
// A material: how a surface looks. A colour, a main texture (white when none) with its offset
// and scale, an emission colour that glows regardless of light, and two switches: unlit
// surfaces ignore the lights, transparent ones blend and are drawn after the solid ones.
//
// Materials are shared resources (found by name in the Registry). A renderer's material()
// hands out its own copy, so changing it (a scrolling offset) leaves the shared one alone.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
public:
    // The name of the main texture, as content and shaders refer to it.
    static constexpr const char* kMainTexture = "_MainTex";

    Material() = default;
    explicit Material(std::string name, Vec4 color = Vec4(1.f),
                      std::shared_ptr<Texture> texture = nullptr);

    std::string name;
    Vec4 color{1.f};
    std::shared_ptr<Texture> mainTexture;
    Vec2 mainTextureOffset{0.f};
    Vec2 mainTextureScale{1.f};
    Vec3 emission{0.f};
    bool lit = true;
    bool transparent = false;
    // Darkened by the scene's occlusion map where it stands near covered texels (a lit
    // surface only; see OcclusionMap).
    bool receivesOcclusion = false;
    // Solid surfaces are drawn in rising order of this number: a backdrop that stands behind
    // everything else (a sky, far hills) draws late, so the depth test spares the pixels that
    // nearer surfaces already cover.
    int renderOrder = 0;

    // The offset of a texture by its name; only the main texture ("_MainTex") has one. A
    // texture coordinate uv is shown as uv * scale + offset.
    void setTextureOffset(const std::string& textureName, const Vec2& offset);
    Vec2 textureOffset(const std::string& textureName) const;

    std::shared_ptr<Material> clone() const;

    // A number of its own, larger for every material made later (a copy is a material of its
    // own): the renderer orders draws by it, never by where a material lies in memory.
    uint64_t serial() const { return serial_.value; }

private:
    // Copying a material copies its looks, never its serial.
    struct Serial {
        Serial();
        Serial(const Serial&) : Serial() {}
        Serial& operator=(const Serial&) { return *this; }
        uint64_t value;
    };
    Serial serial_;
};

}  // namespace engine
