/*
 * Registers a builder for every cell kind under that kind's letter, plus one for the background
 * tile. A cell builder starts with the solid box and the behaviours, then adds the effect and
 * backdrop children, the content and, for some kinds, lava or danger parts, and puts the look on
 * last. The kind is the only input, and it alone decides which extras a cell gets.
 */
#include "content/cells/CellTemplates.h"

#include <string>

#include "content/enemy/EnemyContent.h"
#include "content/looks/CellLooks.h"
#include "content/looks/SceneryLooks.h"
#include "content/media/Effects.h"
#include "content/player/HazardContent.h"
#include "content/player/PlayerContent.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/level/CubeControl.h"
#include "game/level/LevelFile.h"
#include "game/levelctl/Gold.h"
#include "game/player/Stairs.h"
#include "game/scenery/CubeVievControl.h"
#include "game/sound/AudioController.h"

namespace content {
namespace {

using engine::GameObject;
using Cubes = CubeControl::Cubes;

// A short burst of crumbs that fall away.
void addDestroyEffect(GameObject* cell) { addEffect(cell, CubeControl::kDestroyEffectChild, engine::Vec3(0.f), kCellCrumbs); }

// An inactive object that a cell lets go when it is destroyed.
GameObject* held(const char* name, GameObject* parent) {
    auto* o = GameObject::create(name, parent);
    o->setActive(false);
    return o;
}

// A trigger volume the size of a cell's inside, for pickups, gold, spikes and stairs.
void addTriggerBox(GameObject* o, float size) {
    // One edge length serves all three axes: the stairs' 0.9 makes a 0.9 cube, which, centred,
    // ends 0.05 short of each face of a unit cell.
    auto* box = o->addComponent<engine::BoxCollider>();
    box->setSize(engine::Vec3(size));
    box->setTrigger(true);
}

// Each case leaves one switched-off child directly under the cell. Holders from held() are off
// before they are filled, while the build functions return their object and it is switched off
// here.
void addContent(GameObject* cell, Cubes kind) {
    switch (kind) {
        case Cubes::Gold_G: {
            auto* gold = GameObject::create("Gold", held("GoldHolder", cell));
            auto* touch = gold->addComponent<engine::SphereCollider>();
            touch->setRadius(0.3f);
            touch->setTrigger(true);
            gold->addComponent<engine::AudioSource>();
            gold->addComponent<AudioController>();
            gold->addComponent<Gold>();
            break;
        }
        case Cubes::Stairs_S: {
            GameObject* stairs = held("Stairs", cell);
            addTriggerBox(stairs, 0.9f);
            stairs->addComponent<Stairs>();
            break;
        }
        case Cubes::JustBombWeapon_J:
            buildWeaponPickup(TypeMine::JustBomb, cell)->setActive(false);
            break;
        case Cubes::JustDynamiteWeapon_I:
            buildWeaponPickup(TypeMine::JustDynamite, cell)->setActive(false);
            break;
        case Cubes::Ships_P:
            buildSpikes(held("ShipsHolder", cell));
            break;
        case Cubes::Enemy_E:
            buildWalkingEnemy(cell)->setActive(false);
            break;
        case Cubes::EnemyBomb_B:
            buildBombEnemy(cell)->setActive(false);
            break;
        case Cubes::Mine_M:
            buildBombHolder("MineHolder", TypeMine::JustBomb, cell)->setActive(false);
            break;
        case Cubes::Dynamite_Y:
            buildBombHolder("DynamiteHolder", TypeMine::JustDynamite, cell)->setActive(false);
            break;
        case Cubes::Flame_F:
            // Only the bare child is made here, with no components. Its name comes from
            // CubeControl, so a rename there carries over.
            held(CubeControl::kFlameChild, cell);
            break;
        case Cubes::GrasWithBomb_C:
            buildBombHolder(CubeControl::kHeldBombChild, TypeMine::JustBomb, cell)->setActive(false);
            break;
        // Kinds without content end here, lava and cracked dirt among them. A new kind that should
        // hold something needs its own case, or its cell is silently built empty.
        default:
            break;
    }
}

GameObject* buildCell(Cubes kind) {
    const std::string letter = CharToUtf8(CubeControl::LetterOf(kind));
    auto* cell = GameObject::create(letter);
    cell->addComponent<engine::BoxCollider>();
    cell->addComponent<CubeControl>()->TypeCube = kind;
    cell->addComponent<CubeVievControl>();
    // The box stays solid while this second collider only senses touch. Its radius of 0.55 reaches
    // 0.05 past the side faces, and half its height, 0.65, reaches 0.15 past the top and bottom.
    if (kind == Cubes::BrokenDirt_T) {
        auto* touch = cell->addComponent<engine::CapsuleCollider>();
        touch->setRadius(kTouchRadius);
        touch->setHeight(kTouchHeight);
        touch->setTrigger(true);
        cell->addComponent<engine::AudioSource>();
        cell->addComponent<AudioController>();
    }
    // The order of these three calls fixes the order of the children: effect, backdrop, then
    // content. A child created before the content would take its place as first once the other two
    // have moved out.
    addDestroyEffect(cell);
    GameObject::create(CubeControl::kBackdropChild, cell);
    addContent(cell, kind);
    if (kind == Cubes::Lava_L) buildLava(cell);
    // The MouseMiner senses what is dangerous: lava, and the spikes and bombs still hidden.
    if (kind == Cubes::Lava_L || kind == Cubes::Ships_P || kind == Cubes::Mine_M ||
        kind == Cubes::Dynamite_Y || kind == Cubes::GrasWithBomb_C)
        buildDanger(cell);
    addCellLook(cell, kind);
    return cell;
}

}  // namespace

void registerCellTemplates() {
    registerSceneryMaterials();  // the cells wear the scenery's materials
    // Counting through the kinds relies on their values running from 0 to kCubeKinds - 1 without
    // gaps.
    for (int32_t k = 0; k < CubeControl::kCubeKinds; ++k) {
        const auto kind = static_cast<Cubes>(k);
        // The lambda captures the kind by value, since the loop variable is gone once the
        // iteration ends.
        engine::Registry::addTemplate(CharToUtf8(CubeControl::LetterOf(kind)),
                                      [kind] { return buildCell(kind); });
    }
    engine::Registry::addTemplate("BackTile", buildBackTile);
}

}  // namespace content
