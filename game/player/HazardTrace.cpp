/*
 * Reports a hazard touching a victim, working out the victim's kind from its components; whatever
 * carries neither enemy component is reported as the player.
 */
#include "game/player/HazardTrace.h"

#include "engine/core/Trace.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyBomb.h"
#include "game/level/Grid.h"

void TraceHazard(const char* kind, const engine::GameObject& hazard,
                 const engine::GameObject& victim) {
    // Skips the component look-ups when nobody is tracing.
    if (!engine::Trace::active()) return;
    const char* who = "player";
    // Tested before Enemy, so an object with both components is still reported as "bomb-enemy".
    if (victim.getComponent<EnemyBomb>()) {
        who = "bomb-enemy";
    } else if (victim.getComponent<Enemy>()) {
        who = "enemy";
    }
    const GridPos at = GridPosOf(hazard.position());
    engine::Trace::emit("hazard", {{"kind", kind},
                                   {"who", who},
                                   {"col", at.x},
                                   {"row", at.y}});
}
