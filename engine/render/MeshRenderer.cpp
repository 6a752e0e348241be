/*
 * Keeps a renderer's mesh and materials, and tells the grid whenever something it may have
 * recorded goes out of date. Changes of look and changes of transform go to the same call, told
 * apart by its flag.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderSystem.h"

namespace engine {
MeshRenderer::MeshRenderer() { watchTransform(); }

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
    watchTransform();
    if (material) materials_.push_back(std::move(material));
}

MeshRenderer::~MeshRenderer() { CullGrid::remove(this); }

void MeshRenderer::lookChanged() { CullGrid::changed(this, false); }

void MeshRenderer::setMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    lookChanged();
}

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    materials_ = std::move(list);
    // The new list is shared again, so the next material() call must clone before handing anything
    // out.
    ownFirst_ = false;
    lookChanged();
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
    materials_.clear();
    if (m) materials_.push_back(std::move(m));
    ownFirst_ = false;
    lookChanged();
}

Material* MeshRenderer::material() {
    if (materials_.empty() || !materials_.front()) return nullptr;
    if (!ownFirst_) {
        // Replaces just this list's pointer; other renderers keep the shared material. Later calls
        // return the same copy until the materials are set anew.
        materials_.front() = materials_.front()->clone();
        ownFirst_ = true;
        lookChanged();
    }
    return materials_.front().get();
}

void MeshRenderer::onEnable() {
    RenderSystem* render = RenderSystem::current();
    // Without a current render system the renderer joins neither the set nor the grid.
    if (!render) return;
    render->renderers().add(this, live_);
    render->grid().add(this);
}
void MeshRenderer::onDisable() {
    live_.leave();
    CullGrid::remove(this);
}
void MeshRenderer::onTransformChanged() { CullGrid::changed(this, true); }

}  // namespace engine
