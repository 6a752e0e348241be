/*
 * Builds the tables an animation state machine runs from, appending parameters, states and
 * transitions to vectors that refer to one another by index. Names are turned into indices at the
 * moment of each call, so a state or parameter has to be added before a transition or condition
 * can name it. A builder holds the controller by reference and its element by index, which keeps
 * it usable when the vectors grow, but it must not outlive the controller.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

int AnimatorController::parameterIndex(const std::string& name) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::stateIndex(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::requireState(const std::string& name) const {
    int i = stateIndex(name);
    if (i < 0) throw std::invalid_argument("animator controller: no state \"" + name + "\"");
    return i;
}

int AnimatorController::requireParameter(const std::string& name) const {
    int i = parameterIndex(name);
    if (i < 0) throw std::invalid_argument("animator controller: no parameter \"" + name + "\"");
    return i;
}

// The duplicate check comes before the push, so a call that throws leaves the controller as it
// was. Bools and triggers share this one list, and so one set of names.
void AnimatorController::addParameter(const std::string& name, ParameterKind kind, bool initial) {
    if (parameterIndex(name) >= 0) {
        throw std::invalid_argument("animator controller: parameter \"" + name + "\" twice");
    }
    parameters_.push_back({name, kind, initial});
}

AnimatorController& AnimatorController::addBool(const std::string& name, bool initial) {
    addParameter(name, ParameterKind::Bool, initial);
    return *this;
}

AnimatorController& AnimatorController::addTrigger(const std::string& name) {
    addParameter(name, ParameterKind::Trigger, false);
    return *this;
}

AnimatorController::StateBuilder AnimatorController::addState(const std::string& name,
                                                              double length, bool loop) {
    if (stateIndex(name) >= 0) {
        throw std::invalid_argument("animator controller: state \"" + name + "\" twice");
    }
    State s;
    s.name = name;
    s.length = length < 0.0 ? 0.0 : length;
    s.loop = loop;
    states_.push_back(std::move(s));
    int index = static_cast<int>(states_.size()) - 1;
    // Only the first state finds -1 here; later ones leave the default alone.
    if (defaultState_ < 0) defaultState_ = index;
    return StateBuilder(*this, index);
}

// The indices are stored unchecked, so callers resolve names first. kAnyState passes through as -1
// and must not be used to index the states.
AnimatorController::TransitionBuilder AnimatorController::pushTransition(int from, int to) {
    Transition t;
    t.from = from;
    t.to = to;
    transitions_.push_back(std::move(t));
    return TransitionBuilder(*this, transitions_.size() - 1);
}

AnimatorController::TransitionBuilder AnimatorController::addTransition(const std::string& from,
                                                                        const std::string& to) {
    // Both names are resolved before anything is pushed, so an unknown one adds no transition.
    return pushTransition(requireState(from), requireState(to));
}

AnimatorController::TransitionBuilder AnimatorController::addTransitionFromAnyState(
    const std::string& to) {
    return pushTransition(kAnyState, requireState(to));
}

void AnimatorController::setDefaultState(const std::string& name) {
    defaultState_ = requireState(name);
}

AnimatorController::StateBuilder& AnimatorController::StateBuilder::eventAt(
    double seconds, const std::string& name) {
    auto& events = c_.states_[static_cast<size_t>(index_)].events;
    Event e{seconds < 0.0 ? 0.0 : seconds, name};
    // After every event at the same moment: equal times fire in the order they were added.
    auto at = std::upper_bound(events.begin(), events.end(), e.seconds,
                               [](double s, const Event& x) { return s < x.seconds; });
    // With events at 0.2, 0.5 and 0.9, another at 0.5 goes in at index 2, just before 0.9.
    events.insert(at, std::move(e));
    return *this;
}

// The fraction becomes seconds here: 0.6 of a 0.5 second state is stored as about 0.3. In a state
// of length 0, every fraction lands at 0.
AnimatorController::StateBuilder& AnimatorController::StateBuilder::eventAtFraction(
    float fraction, const std::string& name) {
    return eventAt(static_cast<double>(fraction) * c_.states_[static_cast<size_t>(index_)].length,
                   name);
}

AnimatorController::StateBuilder& AnimatorController::StateBuilder::speed(float s) {
    c_.states_[static_cast<size_t>(index_)].speed = s;
    return *this;
}

// Each call appends a condition, so calls add up, while a second afterFraction() replaces the
// first.
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::when(
    const std::string& parameter) {
    t().conditions.push_back({c_.requireParameter(parameter), true});
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::whenNot(
    const std::string& parameter) {
    t().conditions.push_back({c_.requireParameter(parameter), false});
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::afterFraction(
    float exitTime) {
    t().hasExitTime = true;
    // Negative fractions become 0; those above 1 are kept as given.
    t().exitTime = exitTime < 0.f ? 0.f : exitTime;
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::keepTriggers() {
    t().consumeTriggers = false;
    return *this;
}

}  // namespace engine
