// Resumable routines: C++20 coroutines that wait for game time, real time, a physics step, the
// next frame or another routine.
//
//   Routine Blink(SceneObject& o) {
//     co_await WaitSeconds{0.5f};
//     o.SetShown(false);
//   }
//   auto handle = component.StartRoutine(Blink(*object));
//
// A routine is lazy until started; StartRoutine runs it at once, inside the call, up to its first
// wait. `co_await Other()` runs the other routine at once and resumes when it ends. Control passes
// between a routine and the one it awaits through the scheduler, which resumes each in turn, rather
// than straight from one to the other: that hand-over (symmetric transfer) needs tail calls, which
// not every target has (WebAssembly without its tail-call feature). A wait of 0 or
// less still resumes on a later frame, never inside the call. Routines belong to the component
// that started them and stop (their frames are destroyed where they stand) when its object is
// destroyed or hidden, or by StopRoutine. Main thread only.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace sf {

class RoutineTask;

/// How a suspended routine waits.
enum class WaitKind { None, GameTime, RealTime, PhysicsStep, NextFrame };

class Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
    RoutineTask* task = nullptr;           // the top-level record this chain runs under

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  Handle Release() { return std::exchange(handle_, {}); }

  /// Awaiting a routine runs it as a nested routine of the awaiting one.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    void await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const& noexcept { return Awaiter{handle_}; }
  Awaiter operator co_await() const&& noexcept { return Awaiter{handle_}; }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Resumes once `seconds` of game time have passed (never in the same frame).
struct WaitSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Resumes once `seconds` of real time have passed (unaffected by the time scale).
struct WaitRealSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Resumes after the next physics step has run.
struct WaitPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Resumes on the next frame, after that frame's Frame() hooks.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Names one started routine, so it can be stopped. Empty when the start failed.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

}  // namespace sf
