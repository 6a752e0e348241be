#pragma once
// Trace: "hazard" {kind: lava|spikes, who: player|enemy|bomb-enemy, col, row} when a hazard
// touches a victim; (col, row) is the hazard's own cell. The victim's "die" follows when the
// touch started its death.

#include "engine/core/GameObject.h"

void TraceHazard(const char* kind, const engine::GameObject& hazard,
                 const engine::GameObject& victim);
