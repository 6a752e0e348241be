#pragma once

// What a physics step reports about trigger volumes.
//
// A pair is two enabled bodies that overlap (interpenetrate, merely touching does not count),
// at least one of them a trigger volume, not sharing an owner. A controller counts as a body.
//
// - Enter: the pair began during this step: one side moved or grew into the other, or was
//   created, switched on or turned into a trigger while overlapping. A trigger switched on around
//   bodies that already lie inside it reports each of them once, at the next step (a blast).
// - Exit: the pair ended because one side moved out of the other or shrank away from it.
//
// Switching off or destroying either side ends its pairs silently, with no exit event. Game code
// that counts volumes by enter and exit (how many stairs volumes a character is in) is therefore
// never decremented by a removal it may already have accounted for. Switching the side on again
// while it still overlaps gives a fresh enter at the next step.

#include "engine/physics/Body.h"

namespace engine {

enum class TriggerPhase { Enter, Exit };

struct TriggerPairEvent {
    TriggerPhase phase = TriggerPhase::Enter;
    BodyId trigger;  // a trigger volume (when both sides are, the order is fixed but means nothing)
    BodyId other;    // what entered or left it: a solid collider, a controller or a trigger
};

}  // namespace engine
