/*
 * Keeps the cover picture as a texture of two colours and uses its red channel as the record of
 * which texels are covered.
 */
#include "engine/render/OcclusionMap.h"

#include <algorithm>

#include "engine/render/RenderSystem.h"

namespace engine {
namespace {
constexpr Rgba8 kOpen{0, 0, 0, 255}, kCovered{255, 0, 0, 255};
}  // namespace

void OcclusionMap::onEnable() {
    if (RenderSystem* render = RenderSystem::current()) render->occlusionMaps().add(this, live_);
}
void OcclusionMap::onDisable() { live_.leave(); }

void OcclusionMap::reset(int columns, int rows, Vec2 topLeft, float texel) {
    columns_ = std::max(1, columns);
    rows_ = std::max(1, rows);
    topLeft_ = topLeft;
    // Zero or negative sizes fall back to 1, as columns and rows do, so the map always has an
    // area.
    texel_ = texel > 0.f ? texel : 1.f;
    // A new texture drops all earlier cover.
    texture_ = std::make_shared<Texture>(Bitmap(columns_, rows_, kOpen));
}

void OcclusionMap::setCovered(int column, int row, bool on) {
    if (!texture_ || column < 0 || row < 0 || column >= columns_ || row >= rows_) return;
    // Skips texels already in the wanted state, so the texture is marked changed only for a real
    // edit.
    if (covered(column, row) == on) return;
    texture_->editBitmap().set(column, row, on ? kCovered : kOpen);
    texture_->changed();
}

bool OcclusionMap::covered(int column, int row) const {
    if (!texture_ || column < 0 || row < 0 || column >= columns_ || row >= rows_) return false;
    return texture_->bitmap().at(column, row).r > 127;
}

}  // namespace engine
