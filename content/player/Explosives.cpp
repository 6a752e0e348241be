// The placed bombs, the bombs hidden in cells, the pickups, and the bomb button's pictures.

#include <cmath>
#include <memory>
#include <string>

#include "content/media/Effects.h"
#include "content/player/Models.h"
#include "content/player/PlayerContent.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Picture.h"
#include "game/player/Dynamite.h"
#include "game/player/Mine.h"
#include "game/player/MyBombs.h"
#include "game/player/Weapon.h"
#include "game/sound/AudioController.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec4;

constexpr int kPictureSize = 64;
constexpr float kPickupModelScale = 0.6f;

// A button picture: a shape of one colour on a clear ground, drawn by `inside(x, y)` over the
// unit square (y up).
template <class Inside>
std::shared_ptr<engine::Picture> picture(const std::string& name, const Vec4& colour, Inside inside) {
    auto p = std::make_shared<engine::Picture>();
    p->name = name;
    p->width = kPictureSize;
    p->height = kPictureSize;
    p->rgba.resize(static_cast<size_t>(kPictureSize * kPictureSize * 4));
    for (int row = 0; row < kPictureSize; ++row) {
        for (int col = 0; col < kPictureSize; ++col) {
            const float x = (col + 0.5f) / kPictureSize;
            const float y = 1.f - (row + 0.5f) / kPictureSize;  // the top row comes first
            const bool on = inside(x, y);
            uint8_t* px = &p->rgba[static_cast<size_t>((row * kPictureSize + col) * 4)];
            for (int k = 0; k < 4; ++k) px[k] = on ? static_cast<uint8_t>(colour[k] * 255.f) : 0;
        }
    }
    return p;
}

void registerPictures() {
    const std::string folder = MyBombs::kPictureFolder;
    // A round bomb with its fuse sticking out at the top right.
    engine::Registry::add<engine::Picture>(
        folder + typeMineName(TypeMine::JustBomb),
        picture(folder + "JustBomb", {0.15f, 0.15f, 0.18f, 1.f}, [](float x, float y) {
            const float dx = x - 0.45f, dy = y - 0.42f;
            const bool ball = dx * dx + dy * dy < 0.32f * 0.32f;
            const bool fuse = std::abs(x - y + 0.05f) < 0.04f && x > 0.62f && x < 0.85f;
            return ball || fuse;
        }));
    // Three red sticks bound together.
    engine::Registry::add<engine::Picture>(
        folder + typeMineName(TypeMine::JustDynamite),
        picture(folder + "JustDynamite", {0.8f, 0.12f, 0.1f, 1.f}, [](float x, float y) {
            if (y < 0.15f || y > 0.85f) return false;
            for (float cx : {0.3f, 0.5f, 0.7f}) {
                if (std::abs(x - cx) < 0.085f) return true;
            }
            return false;
        }));
}

}  // namespace

// A short burst of fire that flies out in every direction and fades.
void makeBangEffect(GameObject* bomb) { addEffect(bomb, Mine::kBangEffectChild, engine::Vec3(0.f), kBombBang); }

GameObject* buildBombHolder(const char* holderName, TypeMine kind, GameObject* parent) {
    auto* holder = GameObject::create(holderName, parent);
    holder->setLocalPosition(engine::Vec3(0.f));
    auto* bomb = GameObject::create("Bomb", holder);
    // The sound player comes before the bomb: a placed bomb lights its fuse, and plays the fuse
    // sound, within its own creation step.
    bomb->addComponent<engine::AudioSource>();
    bomb->addComponent<AudioController>();
    auto* volume = bomb->addComponent<engine::SphereCollider>();
    volume->setTrigger(true);
    volume->setRadius(kBlastRadius);
    if (kind == TypeMine::JustDynamite) {
        bomb->addComponent<Dynamite>();
    } else {
        bomb->addComponent<Mine>();
    }
    makeBangEffect(bomb);
    buildBombModel(GameObject::create("Model", bomb), kind, 1.f);
    return holder;
}

GameObject* buildWeaponPickup(TypeMine kind, GameObject* parent) {
    const std::string name = std::string(typeMineName(kind)) + "Weapon";
    auto* holder = GameObject::create(name, parent);
    holder->setLocalPosition(engine::Vec3(0.f));
    auto* pickup = GameObject::create("Pickup", holder);
    auto* volume = pickup->addComponent<engine::SphereCollider>();
    volume->setTrigger(true);
    volume->setRadius(kPickupRadius);
    pickup->addComponent<Weapon>()->typeOfBomb = kind;
    buildBombModel(GameObject::create("Model", pickup), kind, kPickupModelScale);
    return holder;
}

void registerPlayerTemplates() {
    registerPictures();
    for (TypeMine kind : {TypeMine::JustBomb, TypeMine::JustDynamite}) {
        const char* name = typeMineName(kind);
        engine::Registry::addTemplate(name, [name, kind] { return buildBombHolder(name, kind, nullptr); });
    }
}

}  // namespace content
