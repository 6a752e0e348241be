#pragma once
// A bomb: the bombs and dynamite the player places and those hidden in "M", "C" and "Y" cells.
// Detonate burns the fuse, the bomb bangs, 0.1 s later its blast volume opens for one physics
// step, and then the bomb goes with its holder. Everything inside the blast volume in that step
// is hit once: the player dies, cells are offered for destruction, enemies die.
//
// The bomb object carries this behaviour, a sphere trigger volume (the blast; its radius is the
// reach), a sound player, and a child "DetonateEffect" with a particle effect. It is the child
// of a holder: the root of a placed-bomb template, whose parent is the object named "MyMines",
// or the content object inside a bomb cell. A placed bomb starts its fuse when it is created; a
// cell's bomb waits until its cell goes and calls Detonate.
//
// Trace: "bomb" {what: "bang", kind, col, row} at every bang.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/player/TypeMine.h"

namespace engine {
class SphereCollider;
}  // namespace engine

class Mine : public engine::Behaviour {
public:
    static constexpr float kDefaultFuse = 0.9f;    // seconds of game time
    static constexpr double kBangToBlast = 0.1;    // seconds from the bang to the open blast
    static constexpr const char* kPlacedBombsName = "MyMines";
    static constexpr const char* kBangEffectChild = "DetonateEffect";  // played at the bang
    static constexpr float kFuseVolume = 0.8f;  // "Fitil"
    static constexpr int kFusePriority = 130;
    static constexpr float kBangVolume = 0.8f;  // "Bomb2"
    static constexpr int kBangPriority = 130;

    // The creation step: closes the blast volume; a placed bomb lights its fuse at once.
    void awake() override;
    // Lights the fuse; the fuse sound starts within the call.
    virtual void Detonate();
    // The contact handler of the blast volume.
    void onTriggerEnter(engine::Collider& other) override;
    void update() override;

    // The kind of bomb this is, as the trace and the templates name it.
    virtual TypeMine Kind() const { return TypeMine::JustBomb; }

    float TimeForDetonate = kDefaultFuse;

protected:
    engine::Routine Det();
    // The three tests of the contact handler, in order; `dynamite` is passed to the cell.
    static void Hit(engine::Collider& other, bool dynamite);

    bool destroyme = false;

private:
    engine::SphereCollider* blast() const;
};
