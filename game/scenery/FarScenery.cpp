#include "game/scenery/FarScenery.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenery/SceneryMaterials.h"

void FarScenery::start() {
    auto* r = gameObject()->getComponent<engine::MeshRenderer>();
    if (!r || materialNames.empty()) return;
    const std::string folder = MaterialFolder();
    std::vector<std::shared_ptr<engine::Material>> list;
    for (const std::string& name : materialNames) {
        auto m = LoadMaterial(folder, name);
        if (!m) return;
        list.push_back(std::move(m));
    }
    r->setSharedMaterials(std::move(list));
}
