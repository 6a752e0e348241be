#pragma once
// Routines: game steps spread over frames, written as C++20 coroutines.
//
//     engine::Routine Bomb::Det() {
//         playFuse();
//         co_await engine::WaitForSeconds(0.9f);   // game time: stands still while paused
//         bang();
//         co_await engine::WaitForFixedUpdate();   // until the next physics step has run
//         ...
//     }
//     startRoutine(Det());   // the first step (up to the first co_await) runs inside this call
//
// A routine belongs to the behaviour that started it and stops for good when that behaviour's
// object is switched off or destroyed. The frame loop (Engine.h) decides when each kind of wait
// is looked at: frame, seconds and condition waits after the frame updates; physics-step waits
// right after each physics step. A wait is never over in the frame in which it began.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>

namespace engine {

class Behaviour;

enum class WaitKind { None, Frame, GameSeconds, RealSeconds, FixedStep, Until };

struct RoutineState {
    uint64_t id = 0;
    std::coroutine_handle<> handle;
    Behaviour* owner = nullptr;
    WaitKind wait = WaitKind::None;
    double deadline = 0.0;
    uint64_t sinceFrame = 0;  // frame in which the current wait began
    uint64_t sinceStep = 0;   // physics steps counted when the current wait began
    std::function<bool()> condition;
    bool running = false;
    bool cancelled = false;
    bool finished = false;
    std::exception_ptr error;
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {
            if (state) state->error = std::current_exception();
        }
    };

    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();  // never started
    }

    // Hands the coroutine over to the scheduler.
    std::coroutine_handle<promise_type> release() {
        auto h = h_;
        h_ = nullptr;
        return h;
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
    std::coroutine_handle<promise_type> h_;
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    bool valid() const { return id_ != 0; }

private:
    uint64_t id_ = 0;
};

namespace detail {
// Fills in the wait of the suspending routine; defined in Engine.cpp, which knows the clocks.
void beginWait(RoutineState* state, WaitKind kind, double seconds, std::function<bool()> cond);

struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of game time (scaled by the time scale).
struct WaitForSeconds : detail::WaitBase {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        detail::beginWait(h.promise().state, WaitKind::GameSeconds, seconds, {});
    }
};

// Waits `seconds` of real time: goes on while the game is paused.
struct WaitForSecondsRealtime : detail::WaitBase {
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    double seconds;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        detail::beginWait(h.promise().state, WaitKind::RealSeconds, seconds, {});
    }
};

// Waits one frame.
struct NextFrame : detail::WaitBase {
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        detail::beginWait(h.promise().state, WaitKind::Frame, 0.0, {});
    }
};

// Waits until the next physics step (its updates, collision pass and trigger events) has run.
struct WaitForFixedUpdate : detail::WaitBase {
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        detail::beginWait(h.promise().state, WaitKind::FixedStep, 0.0, {});
    }
};

// Waits until `condition` holds; tested once per frame, from the next frame on.
//
// The condition must own nothing: capture `this`, plain pointers or plain values, never a
// shared_ptr, a string or a container. GCC 12 destroys the temporaries of a co_await
// expression twice, which is harmless only for objects with a trivial destructor; the
// scheduler keeps its own copy of the condition for as long as the wait lasts.
template <class F>
struct WaitUntil : detail::WaitBase {
    static_assert(std::is_trivially_destructible_v<F>,
                  "a WaitUntil condition must capture only pointers or plain values");
    explicit WaitUntil(F f) : condition(f) {}
    F condition;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        detail::beginWait(h.promise().state, WaitKind::Until, 0.0, std::function<bool()>(condition));
    }
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;

}  // namespace engine
