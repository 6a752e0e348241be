/*
 * Gives tests one event log for the whole program and a behaviour whose callbacks append
 * "name.event" lines to it, so the order of calls across several objects can be compared with a
 * single list.
 */
#pragma once
// A behaviour that writes what happens to it into a shared log, for lifecycle tests.

#include <string>
#include <vector>

#include "engine/core/Collider.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace testing_support {

// The function's static gives every source file the same vector. Nothing here empties it, so tests
// clear it themselves.
inline std::vector<std::string>& events() {
    static std::vector<std::string> e;
    return e;
}

class Recorder : public engine::Behaviour {
public:
    explicit Recorder(std::string label = "") : label_(std::move(label)) {}
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update() override {
        if (logUpdates) note("update");
    }
    void fixedUpdate() override {
        if (logUpdates) note("fixed");
    }
    void onTriggerEnter(engine::Collider& other) override {
        note("enter:" + other.gameObject()->name());
    }
    void onTriggerExit(engine::Collider& other) override {
        note("exit:" + other.gameObject()->name());
    }
    void onDestroy() override { note("destroy"); }

    // The object's name is looked up at each call, not in the constructor, and only when no label
    // was given.
    void note(const std::string& what) {
        events().push_back((label_.empty() ? gameObject()->name() : label_) + "." + what);
    }
    bool logUpdates = false;

private:
    std::string label_;
};

}  // namespace testing_support
