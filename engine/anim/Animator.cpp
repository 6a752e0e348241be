/*
 * Plays a controller's states by spending each frame's time in steps. advance() tries transitions,
 * runs the clock no further than the next exit time, fires the events passed, and repeats until
 * the time is used up. Parameter values sit in values_ at the controller's own parameter indices,
 * bools and triggers alike. An event callback may switch the animator off, restart it or destroy
 * it, so after each one the code checks a Ref to itself, and fireEvents() also compares epoch_,
 * before touching members again.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <limits>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Summed frame times drift by rounding; a moment counts as reached this close to it.
constexpr double kEpsilon = 1e-6;
constexpr int kMaxTransitionsPerAdvance = 8;

std::string objectName(const Component* c) {
    return c->gameObject() ? c->gameObject()->name() : std::string("?");
}

}  // namespace

void Animator::onEnable() {
    if (AnimationSystem* s = AnimationSystem::current()) s->animators().add(this, live_);
}
void Animator::onDisable() { live_.leave(); }

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    state_ = -1;
    // Counted here too, so that a callback which sets no controller, and so enters no state, still
    // stops the fireEvents() that called it.
    ++epoch_;
    if (!controller_) return;
    for (auto& p : controller_->parameters()) values_.push_back(p.initial ? 1 : 0);
    if (controller_->defaultState() >= 0) enter(controller_->defaultState());
}

int Animator::parameter(const std::string& name) const {
    int i = controller_ ? controller_->parameterIndex(name) : -1;
    if (i < 0) Debug::log("Animator: no parameter \"" + name + "\" on " + objectName(this));
    return i;
}

bool Animator::hasParameter(const std::string& name) const {
    return controller_ && controller_->parameterIndex(name) >= 0;
}

void Animator::setBool(const std::string& name, bool value) {
    int i = parameter(name);
    if (i >= 0) values_[static_cast<size_t>(i)] = value ? 1 : 0;
}

bool Animator::getBool(const std::string& name) const {
    int i = parameter(name);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}

void Animator::setTrigger(const std::string& name) { setBool(name, true); }
void Animator::resetTrigger(const std::string& name) { setBool(name, false); }

void Animator::addEventTarget(const std::string& event, const Object* owner, EventCallback fn) {
    Target t;
    t.event = event;
    // An empty weak_ptr reads as expired, so this flag is what tells a target without an owner
    // from one whose owner is gone.
    t.owned = owner != nullptr;
    if (owner) t.owner = owner->aliveToken();
    t.fn = std::move(fn);
    targets_.push_back(std::move(t));
}

void Animator::addEventTarget(const std::string& event, EventCallback fn) {
    addEventTarget(event, nullptr, std::move(fn));
}

const std::string& Animator::stateName() const {
    static const std::string none;
    return state_ >= 0 ? controller_->states()[static_cast<size_t>(state_)].name : none;
}

float Animator::normalizedTime() const {
    if (state_ < 0) return 0.f;
    double length = controller_->states()[static_cast<size_t>(state_)].length;
    return length > 0.0 ? static_cast<float>(time_ / length) : 1.f;
}

float Animator::stateProgress() const {
    if (state_ < 0) return 0.f;
    float n = normalizedTime();
    if (!controller_->states()[static_cast<size_t>(state_)].loop) return n > 1.f ? 1.f : n;
    // At 2.5 seconds in a state 2 seconds long, normalizedTime() is 1.25: a looping state stands
    // at 0.25, one that plays once at 1.
    return n - std::floor(n);
}

void Animator::enter(int state) {
    state_ = state;
    time_ = 0.0;
    nextEvent_ = 0;
    cycle_ = 0;
    ++epoch_;
}

bool Animator::conditionsHold(const AnimatorController::Transition& t) const {
    for (auto& c : t.conditions) {
        if ((values_[static_cast<size_t>(c.parameter)] != 0) != c.expected) return false;
    }
    return true;
}

double Animator::exitSeconds(const AnimatorController::Transition& t) const {
    return t.exitTime * controller_->states()[static_cast<size_t>(state_)].length;
}

bool Animator::takeTransition() {
    const auto& all = controller_->transitions();
    // Any-state transitions first, then the playing state's own.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& t : all) {
            bool fromAny = t.from == AnimatorController::kAnyState;
            // An any-state transition into the playing state is passed over; while its conditions
            // held it would restart that state again and again. A state's own transition back to
            // itself is allowed.
            if (pass == 0 ? !fromAny || t.to == state_ : t.from != state_) continue;
            if (!conditionsHold(t)) continue;
            if (t.hasExitTime && time_ + kEpsilon < exitSeconds(t)) continue;
            if (t.consumeTriggers) {
                for (auto& c : t.conditions) {
                    auto kind = controller_->parameters()[static_cast<size_t>(c.parameter)].kind;
                    if (c.expected && kind == AnimatorController::ParameterKind::Trigger) {
                        values_[static_cast<size_t>(c.parameter)] = 0;
                    }
                }
            }
            enter(t.to);
            return true;
        }
    }
    return false;
}

// The nearest exit time still ahead among the playing state's transitions that could be taken.
double Animator::nextExitSeconds() const {
    double best = std::numeric_limits<double>::infinity();
    for (auto& t : controller_->transitions()) {
        if (!t.hasExitTime || t.from != state_ || !conditionsHold(t)) continue;
        double at = exitSeconds(t);
        // The exact opposite of the test in takeTransition(): an exit time is either reached or
        // still ahead, never both. So the step cut to it in advance() is always longer than zero.
        if (at > time_ + kEpsilon && at < best) best = at;
    }
    return best;
}

bool Animator::live() const { return isAlive() && isActiveAndEnabled(); }

void Animator::call(const std::string& event) {
    // The callbacks are copied before the first one runs, since a callback may add targets, which
    // can move the list, or destroy the animator.
    std::vector<EventCallback> due;
    for (auto& t : targets_) {
        if (t.event == event && (!t.owned || !t.owner.expired())) due.push_back(t.fn);
    }
    if (due.empty()) {
        Debug::log("Animator: nothing takes the event \"" + event + "\" on " + objectName(this));
    }
    Ref<Animator> self(this);
    for (auto& fn : due) {
        if (fn) fn();
        if (!self) return;
    }
}

bool Animator::fireEvents() {
    const auto& state = controller_->states()[static_cast<size_t>(state_)];
    const auto& events = state.events;
    uint64_t epoch = epoch_;
    Ref<Animator> self(this);
    for (;;) {
        if (nextEvent_ >= events.size()) {
            // A loop of no length would have its events due forever, and an empty list has nothing
            // to index. A state that plays once stops here with nextEvent_ at the end, so nothing
            // fires twice.
            if (!state.loop || state.length <= 0.0 || events.empty()) return true;
            ++cycle_;
            nextEvent_ = 0;
        }
        const auto& e = events[nextEvent_];
        // With a length of 1 and an event at 0.25, a clock at 2.3 fires it for 0.25, 1.25 and
        // 2.25, then stops at 3.25.
        if (e.seconds + static_cast<double>(cycle_) * state.length > time_ + kEpsilon) return true;
        // Moved on before the call: if the callback switches the animator off, the same event does
        // not fire again when it resumes.
        ++nextEvent_;
        call(e.name);
        if (!self || !live() || epoch_ != epoch) return false;
    }
}

void Animator::advance(float seconds) {
    if (!controller_ || state_ < 0 || !(seconds > 0.f) || !(speed_ > 0.f)) return;
    Ref<Animator> self(this);
    double remaining = static_cast<double>(seconds) * speed_;
    int taken = 0;
    for (;;) {
        // The limit ends a ring of transitions whose conditions all hold, which would otherwise go
        // round without using any time.
        if (taken < kMaxTransitionsPerAdvance && takeTransition()) {
            ++taken;
            if (!fireEvents()) return;
            continue;
        }
        // Checked after the transitions, so one whose exit time falls at the very end of the frame
        // is still taken in it.
        if (remaining <= 0.0) return;
        double stateSpeed = controller_->states()[static_cast<size_t>(state_)].speed;
        if (!(stateSpeed > 0.0)) return;
        double step = remaining;
        double exit = nextExitSeconds();
        // The step is in the animator's seconds, the exit in the state's. With 0.1 left, the clock
        // at 0.45, an exit at 0.5 and a state speed of 2, the step is 0.025 and 0.075 is left for
        // the next state.
        if (std::isfinite(exit)) step = std::min(step, (exit - time_) / stateSpeed);
        time_ += step * stateSpeed;
        remaining -= step;
        if (!fireEvents()) return;
    }
}

}  // namespace engine
