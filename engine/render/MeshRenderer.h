#pragma once
// Draws a mesh at its object's transform with a list of materials: material i covers
// sub-mesh i (see Mesh.h for a list longer than the sub-meshes). While switched on it is among
// the current render system's renderers and in its grid.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LiveSet.h"
#include "engine/render/CullGrid.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer();
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
    ~MeshRenderer() override;

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> mesh);

    // The material list as assigned (shared materials).
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> list);
    // The first material; setting it makes the list that one material.
    std::shared_ptr<Material> sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> m);
    // Same as the shared setters: the renderer uses exactly these materials.
    void setMaterial(std::shared_ptr<Material> m) { setSharedMaterial(std::move(m)); }
    void setMaterials(std::vector<std::shared_ptr<Material>> list) { setSharedMaterials(std::move(list)); }
    size_t materialCount() const { return materials_.size(); }

    // The renderer's own copy of its first material, made on first use: changing it changes
    // this renderer only. Null when the list is empty.
    Material* material();

protected:
    void onEnable() override;
    void onDisable() override;
    void onTransformChanged() override;

private:
    friend class CullGrid;
    void lookChanged();
    CullRecord cull_;
    std::shared_ptr<Mesh> mesh_;
    std::vector<std::shared_ptr<Material>> materials_;
    bool ownFirst_ = false;  // materials_[0] is this renderer's own copy
    LiveSet<MeshRenderer>::Place live_;  // among the render system's renderers while switched on
};

}  // namespace engine
