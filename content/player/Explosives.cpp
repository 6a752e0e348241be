// The placed bombs, the bombs hidden in cells, the pickups, and the bomb button's pictures.

#include <cmath>
#include <memory>
#include <string>

#include "content/media/Effects.h"
#include "content/player/Models.h"
#include "content/player/PlayerContent.h"
#include "content/ui/Painter.h"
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

constexpr int kPictureSize = 256;  // painted large: the button scales it down smoothly
constexpr float kPickupModelScale = 0.6f;

// A bomb button picture: the button's brown plate with rounded corners, and the kind drawn by
// `kind(p)` in its upper left part; the lower right corner stays free for the count.
template <class Kind>
std::shared_ptr<engine::Picture> picture(const std::string& name, Kind kind) {
    const Paint plate = [kind](engine::Vec2 p) -> Vec4 {
        if (!shape::roundedSquare(p, 0.12f)) return {0.f, 0.f, 0.f, 0.f};
        const Vec4 c = kind(p);
        return c.a > 0.f ? c : Vec4{0.55f, 0.38f, 0.16f, 0.9f};
    };
    return paintPicture({name, kPictureSize, kPictureSize, plate}, Finish::Scaled);
}

void registerPictures() {
    const std::string folder = MyBombs::kPictureFolder;
    using namespace shape;
    // Painted once per run; later registrations reuse them.
    // A round bomb with a shine, its fuse sticking out at the top right with a spark.
    static const std::shared_ptr<engine::Picture> bomb = picture(folder + "JustBomb", [](engine::Vec2 p) -> Vec4 {
        if (disc(p, {0.73f, 0.83f}, 0.06f)) return {1.f, 0.85f, 0.2f, 1.f};
        if (disc(p, {0.33f, 0.53f}, 0.07f)) return {0.45f, 0.45f, 0.5f, 1.f};
        if (disc(p, {0.4f, 0.46f}, 0.26f)) return {0.12f, 0.12f, 0.15f, 1.f};
        if (stroke(p, {0.56f, 0.64f}, {0.7f, 0.8f}, 0.035f)) return {0.85f, 0.8f, 0.7f, 1.f};
        return {0.f, 0.f, 0.f, 0.f};
    });
    // Three red sticks bound together, a fuse on the middle one.
    static const std::shared_ptr<engine::Picture> dynamite = picture(folder + "JustDynamite", [](engine::Vec2 p) -> Vec4 {
        if (box(p, {0.14f, 0.42f}, {0.64f, 0.5f})) return {0.2f, 0.15f, 0.1f, 1.f};
        for (float cx : {0.22f, 0.39f, 0.56f}) {
            if (box(p, {cx - 0.075f, 0.2f}, {cx + 0.075f, 0.76f})) return {0.82f, 0.14f, 0.1f, 1.f};
        }
        if (stroke(p, {0.39f, 0.76f}, {0.47f, 0.88f}, 0.025f)) return {0.85f, 0.8f, 0.7f, 1.f};
        if (disc(p, {0.49f, 0.9f}, 0.045f)) return {1.f, 0.85f, 0.2f, 1.f};
        return {0.f, 0.f, 0.f, 0.f};
    });
    engine::Registry::add<engine::Picture>(folder + typeMineName(TypeMine::JustBomb), bomb);
    engine::Registry::add<engine::Picture>(folder + typeMineName(TypeMine::JustDynamite), dynamite);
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
