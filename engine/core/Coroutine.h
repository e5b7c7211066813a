#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

// The five things a timed sequence can wait for.
struct WaitForSeconds {  // game time: stops while the time scale is 0
  float seconds;
};
struct WaitForSecondsRealtime {  // real time: runs on during pause and slow motion
  float seconds;
};
struct WaitForFixedUpdate {};  // the next physics step, after FixedUpdate and before the step
struct NextFrame {};           // the next frame, after Update
struct WaitForEndOfFrame {};   // after this frame's rendering (screen capture)

enum class WaitKind : uint8_t { None, NextFrame, GameSeconds, RealSeconds, FixedUpdate, EndOfFrame, Child };

// Where in the frame the scheduler is resuming sequences.
enum class FramePhase : uint8_t { Fixed, Update, EndOfFrame };

// The return type of a timed sequence: `engine::Coroutine Countdown() { co_await
// WaitForSeconds{1}; ... }`. A sequence may also `co_await` another sequence, which then runs to
// its end before the caller goes on.
class Coroutine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0.0;  // game or real seconds for timed waits
    int64_t issuedFrame = 0;
    int64_t issuedFixedStep = 0;
    FramePhase issuedPhase = FramePhase::Update;
    Handle child;

    Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(WaitForFixedUpdate);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitForEndOfFrame);
    std::suspend_always await_transform(Coroutine&& nested);

   private:
    void Issue(WaitKind kind, double untilTime);
  };

  Coroutine() = default;
  Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Coroutine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Names one running sequence; empty after StopCoroutine. Stopping an empty or finished handle is
// harmless.
struct CoroutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace engine
