#pragma once
// The definition of an animation state machine, made by content and shared by every Animator
// that uses it (see Animator.h for how one runs).
//
//     auto c = std::make_shared<engine::AnimatorController>();
//     c->addBool("walk");
//     c->addTrigger("attak");
//     c->addTrigger("die");
//     c->addState("Idle", 1.0, /*loop=*/true);
//     c->addState("Walk", 0.6, true);
//     c->addState("Dig", 0.5).eventAtFraction(0.6f, "Kopai");   // the strike moment
//     c->addState("Die", 1.0);
//     c->addTransition("Idle", "Walk").when("walk");
//     c->addTransition("Walk", "Idle").whenNot("walk");
//     c->addTransition("Idle", "Dig").when("attak");
//     c->addTransition("Dig", "Idle").afterFraction(1.f);          // when the dig is over
//     c->addTransitionFromAnyState("Die").when("die").keepTriggers();
//     c->addTransition("Die", "Idle").whenNot("die");
//     engine::Registry::add<engine::AnimatorController>("Miner", c);
//
// The first state added is the default state (setDefaultState changes it). Names that are not
// defined, or defined twice, are content errors and throw std::invalid_argument.

#include <string>
#include <vector>

namespace engine {

class AnimatorController {
public:
    enum class ParameterKind {
        Bool,
        Trigger  // set by setTrigger; cleared when a transition that tests it is taken
    };
    struct Parameter {
        std::string name;
        ParameterKind kind = ParameterKind::Bool;
        bool initial = false;
    };
    // A named operation called when the state's clock passes `seconds`.
    struct Event {
        double seconds = 0.0;
        std::string name;
    };
    struct State {
        std::string name;
        double length = 1.0;  // seconds at speed 1
        bool loop = false;    // a looping state's events come again every length
        float speed = 1.f;
        std::vector<Event> events;  // in time order
    };
    struct Condition {
        int parameter = 0;
        bool expected = true;
    };
    static constexpr int kAnyState = -1;
    struct Transition {
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.f;         // fraction of the state's length
        bool consumeTriggers = true;  // clear the triggers it tested when taken
    };

    class StateBuilder {
    public:
        // An event at a moment of the state: in seconds, or as a fraction of its length.
        StateBuilder& eventAt(double seconds, const std::string& name);
        StateBuilder& eventAtFraction(float fraction, const std::string& name);
        StateBuilder& speed(float s);
        int index() const { return index_; }

    private:
        friend class AnimatorController;
        StateBuilder(AnimatorController& c, int index) : c_(c), index_(index) {}
        AnimatorController& c_;
        int index_;
    };

    class TransitionBuilder {
    public:
        // The parameter (bool or trigger) must read set / clear.
        TransitionBuilder& when(const std::string& parameter);
        TransitionBuilder& whenNot(const std::string& parameter);
        // Not before this fraction of the state's length has played; after that as soon as the
        // conditions hold. Without conditions the state simply moves on at that moment.
        TransitionBuilder& afterFraction(float exitTime);
        // Leave the triggers it tests set, so they go on reading as set (a death that stays
        // until the game clears it).
        TransitionBuilder& keepTriggers();

    private:
        friend class AnimatorController;
        TransitionBuilder(AnimatorController& c, size_t index) : c_(c), index_(index) {}
        Transition& t() { return c_.transitions_[index_]; }
        AnimatorController& c_;
        size_t index_;
    };

    AnimatorController& addBool(const std::string& name, bool initial = false);
    AnimatorController& addTrigger(const std::string& name);
    StateBuilder addState(const std::string& name, double length, bool loop = false);
    // Transitions are tried in the order they were added, those from any state first.
    TransitionBuilder addTransition(const std::string& from, const std::string& to);
    // From whichever state is playing, except `to` itself.
    TransitionBuilder addTransitionFromAnyState(const std::string& to);
    void setDefaultState(const std::string& name);

    // -1 when there is none of that name.
    int parameterIndex(const std::string& name) const;
    int stateIndex(const std::string& name) const;

    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }

private:
    int requireState(const std::string& name) const;
    int requireParameter(const std::string& name) const;
    void addParameter(const std::string& name, ParameterKind kind, bool initial);
    TransitionBuilder pushTransition(int from, int to);

    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    int defaultState_ = -1;
};

}  // namespace engine
