#pragma once
// The look of a cell. When the cell starts it picks its material at random from a small set of
// the scenery's materials by kind of cell (the winter set from level 16 on), and turns grass,
// grass with a bomb, stone, lava and cracked stone to face upwards: their own up and down then
// point out of the level's plane, so a destroyed neighbour search along their own axes finds
// only the left and right neighbours.
//
//   grass, grass with a bomb   two materials: a random one of Dirt1..Dirt4, then Gras1
//   stone                      Stone1
//   lava, cracked stone        the template's own material; lava's texture scrolls
//   cracked dirt               a random one of Dirt1..Dirt4; as it starts to collapse,
//                              BrokeMe shows the same variant's broken form (Dirt3Broken)
//   every other kind           a random one of Dirt1..Dirt4
//
// BGviev (BGviev.h) is the same look for the background tiles.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

class CubeVievControl : public engine::Behaviour {
public:
    // The candidate materials from which the look was picked.
    std::vector<std::shared_ptr<engine::Material>> materialsForChange;

protected:
    // The material subfolder: "" normally, "/Winter" from level 16 on.
    std::string folder;

public:
    // The kind of cell shown where the object carries no CubeControl (the level workshop's
    // picture of a cell); -1 for none.
    int32_t ShownKind = -1;
    // Texture lengths per second that a scrolling look moves.
    float ScrolSpeed = 0.2f;
    // The object's renderer, fetched when the look is set.
    engine::Ref<engine::MeshRenderer> rend;
    // The current vertical offset of a scrolling look, kept within 0 and 1.
    float offset = 0.f;
    bool scrol = false;
    // The look cracked dirt takes as it starts to collapse; none: it keeps its look.
    std::shared_ptr<engine::Material> BrokenMaterial;

    void start() override;
    void update() override;
    // Switches a cracked-dirt cell to its broken look as it starts to collapse.
    void BrokeMe();

    // The kinds of cell that are turned face-up by their look.
    static bool TurnsFaceUp(int32_t typeCube);
    // The turn they are given: their forward (+z) onto world up (+y) by the shortest way, -90
    // degrees about x.
    static engine::Quat FaceUpTurn();

    // The four dirt variants, in the order a random index picks them; "Broken" appended names
    // a variant's broken form.
    static constexpr std::array<const char*, 4> kDirtNames{"Dirt1", "Dirt2", "Dirt3", "Dirt4"};
    static constexpr const char* kGrassName = "Gras1";
    static constexpr const char* kStoneName = "Stone1";
    static constexpr const char* kBrokenSuffix = "Broken";

protected:
    // A uniformly drawn index below `count`, from the engine's generator.
    static size_t RandomIndex(size_t count);
    // materialsForChange becomes the materials of `names` from `folder`; returns one of them
    // drawn at random.
    std::shared_ptr<engine::Material> PickFrom(std::span<const char* const> names);
    // WearMaterials on `rend`: the list becomes the renderer's, unless an entry is null (a
    // material the content lacks).
    void SetMaterials(std::vector<std::shared_ptr<engine::Material>> list);
};
