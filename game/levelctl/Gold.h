#pragma once
// A gold piece released from its cell: it chimes when it appears and is collected when the
// player touches it.

#include "engine/core/Component.h"

class Gold : public engine::Behaviour {
public:
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
};
