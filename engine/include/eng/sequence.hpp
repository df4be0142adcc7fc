#pragma once
// Timed sequences as C++20 coroutines. A behaviour starts one with
// startSequence(); its first step runs at once inside that call, and each
// `co_await` names the clock it waits on.

#include <coroutine>
#include <exception>
#include <utility>

namespace eng {

enum class WaitKind {
    None,        // running or finished
    Seconds,     // seconds of scaled game time
    Unscaled,    // seconds of unscaled time
    FixedStep,   // the next fixed (physics) step
    NextFrame,   // the next frame
};

class Sequence {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double amount = 0;
        bool fresh = false;  // a new wait was set and needs its deadline
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    // Lets go of a sequence that an exception left in the middle of a step
    // (a build that does not unwind the sequence's own frame): what it holds
    // is not known to be whole, so it is neither run again nor destroyed.
    void abandon() { h_ = {}; }

private:
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double amount;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = kind;
        h.promise().amount = amount;
        h.promise().fresh = true;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits for the given seconds of scaled game time; stands still at time scale 0.
inline detail::WaitAwaiter waitSeconds(double s) { return {WaitKind::Seconds, s}; }
// Waits for the given seconds of unscaled time (audio).
inline detail::WaitAwaiter waitUnscaled(double s) { return {WaitKind::Unscaled, s}; }
// Waits for the next fixed step.
inline detail::WaitAwaiter waitFixedStep() { return {WaitKind::FixedStep, 0}; }
// Waits for the next frame.
inline detail::WaitAwaiter waitFrame() { return {WaitKind::NextFrame, 0}; }

}  // namespace eng
