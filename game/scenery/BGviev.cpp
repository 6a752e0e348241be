/*
 * Dresses a backdrop tile once at its start and lists its renderer with BackdropCover under the
 * tile's grid position, until destruction takes it off the list again.
 */
#include "game/scenery/BGviev.h"

#include "engine/core/GameObject.h"
#include "game/scenery/BackdropCover.h"
#include "game/scenery/SceneryMaterials.h"

void BGviev::start() {
    setWantsUpdate(false);  // a backdrop tile's look never changes after this
    folder = MaterialFolder();
    rend = gameObject()->getComponent<engine::MeshRenderer>();
    engine::MeshRenderer* r = rend.get();
    if (!r) return;
    const auto pick = PickFrom(kBackNames);
    if (r->materialCount() < 2) {
        SetMaterials({pick});
    } else {
        SetMaterials({pick, LoadMaterial(folder, kGrassName)});
    }
    // The position is kept so that onDestroy removes the tile under the same key it was added
    // with.
    coverAt_ = GridPosOf(gameObject()->position());
    inCover_ = true;
    BackdropCover::AddTile(coverAt_, r);
}

void BGviev::onDestroy() {
    if (inCover_) BackdropCover::RemoveTile(coverAt_, rend.get());
    inCover_ = false;
}
