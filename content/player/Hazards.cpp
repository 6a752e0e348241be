// Lava, spikes and the danger warning.

#include "content/media/Effects.h"
#include "content/player/HazardContent.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/CubeControl.h"
#include "game/player/Danger.h"
#include "game/player/Lava.h"
#include "game/player/Ships.h"
#include "game/scenery/CubeVievControl.h"
#include "game/sound/AudioController.h"

namespace content {
namespace {

using engine::GameObject;

engine::BoxCollider* addVolume(GameObject* o, const engine::Vec3& size,
                               const engine::Vec3& center) {
    auto* volume = o->addComponent<engine::BoxCollider>();
    volume->setTrigger(true);
    volume->setSize(size);
    volume->setCenter(center);
    return volume;
}

}  // namespace

GameObject* buildLava(GameObject* cell) {
    auto* lava = GameObject::create("Lava", cell);
    // The lava cell's look turns it face-up when it starts; the lava object undoes that turn,
    // so its own up is the world's and the flame rises out of the lava's top, not towards the
    // camera.
    if (CubeVievControl::TurnsFaceUp(CubeControl::Lava_L))
        lava->setLocalRotation(glm::inverse(CubeVievControl::FaceUpTurn()));
    addVolume(lava, kLavaVolumeSize, engine::Vec3(0.f));
    lava->addComponent<engine::AudioSource>();
    lava->addComponent<AudioController>();
    lava->addComponent<Lava>();

    // Tongues of fire that leap up out of the lava's top while the flame lasts.
    addEffect(lava, Lava::kFlameEffectChild, kLavaFlameAt, kLavaFlame);
    // The lava's model goes here once meshes can be drawn.
    GameObject::create("Model", lava);
    return lava;
}

GameObject* buildSpikes(GameObject* parent) {
    auto* spikes = GameObject::create("Ships", parent);
    spikes->setLocalPosition(engine::Vec3(0.f));
    addVolume(spikes, kSpikesVolumeSize, kSpikesVolumeCenter);
    spikes->addComponent<Ships>();
    // The spikes' model goes here once meshes can be drawn.
    GameObject::create("Model", spikes);
    return spikes;
}

GameObject* buildDanger(GameObject* parent) {
    auto* danger = GameObject::create("Danger", parent);
    danger->setLocalPosition(engine::Vec3(0.f));
    // A red shimmer around the thing, seen through the dirt in front of it: drawn over the
    // cells, since the thing sits inside one.
    addEffect(danger, kDangerGlow);
    danger->addComponent<Danger>();
    return danger;
}

}  // namespace content
