#pragma once
// Soft shade in the corners of a scene: a coarse picture of cover laid flat over a rectangle
// of the world's xy plane. Each texel says how much stands there (its red channel: 0 nothing,
// 255 fully covered); surfaces whose material receives occlusion (Material::receivesOcclusion)
// darken near covered texels, smoothly between them, so a surface set back behind a wall of
// blocks shows a soft shadow along the wall's foot and is left as it was where nothing is near.
//
// Between texel centres the cover is read bilinearly; a surface there keeps
//     1 - depth * smoothstep(fadeStart, fadeEnd, cover)
// of its light (ambient and direct; its glow is kept whole). Outside the rectangle the
// nearest edge texel holds. The renderer uses the map that was switched on last of those
// that are on (RenderSystem::occlusionMap); without one every surface keeps all of its light.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LiveSet.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class OcclusionMap : public Component {
public:
    // A map of `columns` x `rows` texels, all uncovered, whose picture's top-left corner lies at
    // world `topLeft` (x, y), each texel `texel` world units square; rows run down (-y).
    void reset(int columns, int rows, Vec2 topLeft, float texel);
    // Covers (255) or uncovers (0) one texel; outside the map nothing happens.
    void setCovered(int column, int row, bool covered);
    bool covered(int column, int row) const;

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // World x, y of the picture's lower-left corner and its size, for the shader.
    Vec2 lowerLeft() const { return {topLeft_.x, topLeft_.y - rows_ * texel_}; }
    Vec2 size() const { return {columns_ * texel_, rows_ * texel_}; }

    float depth = 0.5f;
    float fadeStart = 0.1f;
    float fadeEnd = 0.5f;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::shared_ptr<Texture> texture_;
    int columns_ = 0, rows_ = 0;
    Vec2 topLeft_{0.f};
    float texel_ = 1.f;
    LiveSet<OcclusionMap>::Place live_;  // among the render system's maps while switched on
};

}  // namespace engine
