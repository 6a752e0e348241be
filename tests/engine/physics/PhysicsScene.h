#pragma once
// An engine with a collision world, and the objects levels are made of: cells (unit boxes, cell
// (c, r) at world (c, -r, 0)) under a grid object, and characters whose position is their feet.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/engine/core/Recorder.h"

namespace physics_test {

// Per frame, the way the game's characters move: sideways at `speed` times `dir`, a slight
// push down while grounded, otherwise falling faster by 20 units per second every second.
class Walker : public engine::Behaviour {
public:
    float dir = 0.0f;
    float speed = 1.0f;
    float fall = 0.0f;
    bool groundedEveryFrame = true;
    void update() override {
        auto* c = gameObject()->getComponent<engine::CharacterController>();
        const float dt = engine::Engine::get().deltaTime();
        fall = c->isGrounded() ? -0.01f : fall - 20.0f * dt;
        c->move({dir * speed * dt, fall * dt, 0.0f});
        groundedEveryFrame = groundedEveryFrame && c->isGrounded();
    }
};

struct PhysicsScene : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr float kRadius = 0.3f;
    static constexpr float kHeight = 0.9f;

    engine::Engine engine;
    engine::PhysicsSystem physics;
    engine::GameObject* grid = nullptr;

    PhysicsScene() {
        engine.addSystem(&physics);
        grid = engine::GameObject::create("Grid");
        testing_support::events().clear();
    }
    ~PhysicsScene() override { engine.removeSystem(&physics); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kFrame);
    }

    static std::string cellName(int c, int r) {
        return "Cell" + std::to_string(c) + "_" + std::to_string(r);
    }

    engine::GameObject* cell(int c, int r) {
        auto* o = engine::GameObject::create(cellName(c, r), grid);
        o->setPosition({float(c), float(-r), 0.0f});
        o->addComponent<engine::BoxCollider>();
        return o;
    }
    void row(int c0, int c1, int r) {
        for (int c = c0; c <= c1; ++c) cell(c, r);
    }

    // A character standing in cell (c, r): its capsule's bottom is its position.
    engine::GameObject* character(const std::string& name, int c, int r) {
        auto* o = engine::GameObject::create(name);
        o->setPosition({float(c), float(-r) - 0.49f, 0.0f});
        auto* cc = o->addComponent<engine::CharacterController>();
        cc->setRadius(kRadius);
        cc->setHeight(kHeight);
        cc->setCenter({0.0f, 0.5f * kHeight, 0.0f});
        return o;
    }

    // The trigger events the recorders wrote, in order.
    static std::vector<std::string> contacts() {
        std::vector<std::string> out;
        for (const std::string& e : testing_support::events()) {
            if (e.find(".enter:") != std::string::npos || e.find(".exit:") != std::string::npos) {
                out.push_back(e);
            }
        }
        return out;
    }

    static long count(const std::string& event) {
        const auto& e = testing_support::events();
        return std::count(e.begin(), e.end(), event);
    }
};

}  // namespace physics_test
