#pragma once
// The bomb enemy: chases the player exactly like the walking enemy, but does not kill by touch.
// Touching the player, or being killed by anything, lights its fuse; 0.65 s later it bangs, and
// 0.1 s after the bang its blast volume (EnemyBombSupportClass on the child "bombForScript")
// opens for one physics step, killing the player, offering cells for destruction and killing
// enemies, so bomb enemies set each other off. Then it removes itself.
//
// The object carries, besides what Enemy lists: the child "Bomb" with "Bomb/FlameEffect" (the
// burning fuse), and the child "bombForScript" with its blast box (a trigger volume, off until
// the explosion) and "bombForScript/DetonateEffect" (the explosion). Its animator lets the "die"
// trigger go once the fuse animation has begun, so the enemy goes on chasing while it burns.
//
// Trace: "die" {who: bomb-enemy} when the fuse is lit, "bomb" {what: bang, kind: bomb-enemy} at
// the bang, each at the enemy's cell.

#include "engine/core/Routine.h"
#include "game/enemy/Enemy.h"

class EnemyBomb : public Enemy {
public:
    static constexpr double kFuseTime = 0.65;   // seconds of game time from Die to the bang
    static constexpr double kBlastDelay = 0.1;  // from the bang to the blast volume opening
    static constexpr float kSoundVolume = 0.8f;
    static constexpr int kSoundPriority = 130;
    static constexpr const char* kBlastChild = "bombForScript";
    static constexpr const char* kFuseEffect = "Bomb/FlameEffect";
    static constexpr const char* kBangEffect = "bombForScript/DetonateEffect";

    void awake() override;
    void update() override;
    void Die() override;
    void onTriggerEnter(engine::Collider& other) override;

    // The explosion has finished; the next frame step removes the object.
    bool destroyme = false;

private:
    engine::Routine Det();
};
