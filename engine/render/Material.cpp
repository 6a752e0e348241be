/*
 * Implements the material's constructors, its texture offset by name, and copying, where a copy
 * shares the texture but draws a fresh serial.
 */
#include "engine/render/Material.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {

Material::Serial::Serial() {
    // The atomic counter keeps serials distinct across threads; relaxed order is enough because
    // nothing else is published through it.
    static std::atomic<uint64_t> next{1};
    value = next.fetch_add(1, std::memory_order_relaxed);
}

Material::Material(std::string n, Vec4 c, std::shared_ptr<Texture> texture)
    : name(std::move(n)), color(c), mainTexture(std::move(texture)) {}

void Material::setTextureOffset(const std::string& textureName, const Vec2& offset) {
    if (textureName != kMainTexture) {
        Debug::log("Material " + name + " has no texture named " + textureName);
        return;
    }
    mainTextureOffset = offset;
}

Vec2 Material::textureOffset(const std::string& textureName) const {
    return textureName == kMainTexture ? mainTextureOffset : Vec2(0.f);
}

std::shared_ptr<Material> Material::clone() const { return std::make_shared<Material>(*this); }

}  // namespace engine
