#pragma once
// Runs an AnimatorController on one object: parameter values, the playing state and its clock.
//
// Parameters. setBool and getBool work on bool and trigger parameters alike. setTrigger sets a
// trigger, which goes on reading as set (getBool) until a transition that tests it is taken
// (unless that transition keeps its triggers) or resetTrigger / setBool(false) clears it.
// A name the controller does not define is logged and ignored; getBool of it reads false.
//
// Each frame the animation phase advances the animator by its clock: game time (stands still
// at time scale 0) or real time (for menus that open while the game is paused). One advance:
// - transitions are tried first (those from any state, then those of the playing state, each
//   in the order content added them); the first whose conditions hold, and whose exit time has
//   come if it has one, is taken: the new state starts at time 0, the triggers it tested are
//   cleared. At most eight transitions are taken in one advance.
// - then the state's clock runs (times the animator's and the state's speed), up to the next
//   exit time that is due, so the state that follows gets the rest of the frame;
// - events fire as the clock passes their moment (an event at 0 when the state has begun to
//   play), in time order; a looping state's events come again every length.
// An advance of no time does nothing at all: no transition, no event.
//
// Events call named operations. Behaviours register them, usually in their creation step:
//
//     anim->addEventTarget("Kopai", this, [this] { Kopai(); });
//
// Every target of that name is called, in the order registered; a target whose owner is gone is
// skipped. An event nobody takes is logged. A switched-off animator keeps its state and
// parameters and goes on from there when switched on again.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/LiveSet.h"
#include "engine/core/Object.h"

namespace engine {

class Animator : public Component {
public:
    enum class UpdateMode { GameTime, RealTime };
    using EventCallback = std::function<void()>;

    // Starts over: parameters at their initial values, the default state at time 0.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }
    UpdateMode updateMode() const { return mode_; }
    void setUpdateMode(UpdateMode m) { mode_ = m; }
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool hasParameter(const std::string& name) const;

    // `owner` (a behaviour, usually) bounds the target's life: once it is gone the target is
    // skipped. Without an owner the target lives as long as the animator.
    void addEventTarget(const std::string& event, const Object* owner, EventCallback fn);
    void addEventTarget(const std::string& event, EventCallback fn);

    // The playing state: -1 and "" without a controller.
    int stateIndex() const { return state_; }
    const std::string& stateName() const;
    bool isInState(const std::string& name) const { return stateName() == name && state_ >= 0; }
    // Seconds the state has played (times the speeds).
    double stateTime() const { return time_; }
    // stateTime over the state's length: 1 at the end of one play, beyond it afterwards.
    float normalizedTime() const;
    // Where a pose stands within the state, 0 to 1: wrapped for a looping state, held at 1
    // for one that has played out.
    float stateProgress() const;

    // Moves the animator on by `seconds` of its clock; the animation system calls it.
    void advance(float seconds);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    struct Target {
        std::string event;
        bool owned = false;
        std::weak_ptr<void> owner;
        EventCallback fn;
    };

    int parameter(const std::string& name) const;
    void enter(int state);
    bool takeTransition();
    bool conditionsHold(const AnimatorController::Transition& t) const;
    double exitSeconds(const AnimatorController::Transition& t) const;
    double nextExitSeconds() const;
    // Fires what is due; false when the animator was stopped or restarted by a callback.
    bool fireEvents();
    void call(const std::string& event);
    bool live() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<char> values_;
    UpdateMode mode_ = UpdateMode::GameTime;
    float speed_ = 1.f;
    int state_ = -1;
    double time_ = 0.0;
    size_t nextEvent_ = 0;
    long cycle_ = 0;
    uint64_t epoch_ = 0;  // grows at every state entry and restart
    std::vector<Target> targets_;
    LiveSet<Animator>::Place live_;  // among the animation system's animators while switched on
};

}  // namespace engine
