#pragma once
// The trigger volume of a stairs cell: counts for the player (and for enemies) how many stairs
// volumes each one is inside. Climbing, and hanging still without gravity, depend on that count.

#include "engine/core/Component.h"

class Stairs : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    static void count(engine::Collider& other, int step);
};
