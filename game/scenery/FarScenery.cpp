/*
 * Gives a far piece its materials once at start, then matches its renderer's enabled state each
 * frame to whether the camera can still see over the ground line.
 */
#include "game/scenery/FarScenery.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenery/SceneryMaterials.h"

void FarScenery::start() {
    auto* r = gameObject()->getComponent<engine::MeshRenderer>();
    if (!r || materialNames.empty()) return;
    const std::string folder = MaterialFolder();
    std::vector<std::shared_ptr<engine::Material>> list;
    for (const std::string& name : materialNames) {
        auto m = LoadMaterial(folder, name);
        // One missing material gives up the whole list; skipping it would shift the later
        // materials onto the wrong sub-meshes.
        if (!m) return;
        list.push_back(std::move(m));
    }
    r->setSharedMaterials(std::move(list));
}

bool FarScenery::SeenOverGround() const {
    const engine::Camera* cam = engine::Camera::main();
    // With no main camera to judge by, the piece stays drawn.
    if (!cam) return true;
    const engine::Vec3 eye = cam->gameObject()->position();
    // The ground line at the front, straight ahead of the camera: above the screen's top edge,
    // the front shows nothing but ground.
    const engine::Vec3 p = cam->worldToScreenPoint({eye.x, groundLine, frontDepth});
    // A point that is not in front of the camera has no useful screen height, so the piece stays
    // drawn. Otherwise, on a screen 720 high, it is drawn at p.y 719 and hidden at 720.
    return p.z <= 0.f || p.y < static_cast<float>(engine::Screen::height());
}

void FarScenery::update() {
    auto* r = gameObject()->getComponent<engine::MeshRenderer>();
    if (!r) return;
    const bool seen = SeenOverGround();
    if (r->enabled() != seen) r->setEnabled(seen);
}
