/*
 * Keeps each renderer registered in the live set and the shared cull grid while it is switched on.
 * Mesh, material and transform changes are passed on to the grid, so new setters that alter the
 * look should end in lookChanged().
 */
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {
LiveSet<MeshRenderer>& liveRenderers() {
    static LiveSet<MeshRenderer> list;
    return list;
}
}  // namespace

MeshRenderer::MeshRenderer() { watchTransform(); }

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
    watchTransform();
    if (material) materials_.push_back(std::move(material));
}

// Covers a renderer destroyed while still registered; the live set ignores one already removed.
MeshRenderer::~MeshRenderer() {
    liveRenderers().remove(this);
    CullGrid::shared().remove(this);
}

void MeshRenderer::lookChanged() { CullGrid::shared().changed(this, false); }

void MeshRenderer::setMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    lookChanged();
}

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    materials_ = std::move(list);
    // Without this reset, material() would hand out the new shared material as if it were the
    // private copy.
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
    // Only the first call clones; from then on sharedMaterial() returns the copy too. The pointer
    // lasts only while something still holds that copy, and replacing the list drops this
    // renderer's hold.
    if (!ownFirst_) {
        materials_.front() = materials_.front()->clone();
        ownFirst_ = true;
        lookChanged();
    }
    return materials_.front().get();
}

const std::vector<MeshRenderer*>& MeshRenderer::live() { return liveRenderers().items(); }
void MeshRenderer::onEnable() {
    liveRenderers().add(this);
    CullGrid::shared().add(this);
}
void MeshRenderer::onDisable() {
    liveRenderers().remove(this);
    CullGrid::shared().remove(this);
}
void MeshRenderer::onTransformChanged() { CullGrid::shared().changed(this, true); }

}  // namespace engine
