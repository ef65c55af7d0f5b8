// Keeps every started routine and resumes each when its wait is over. The main loop calls
// ResumeAfterPhysicsStep() after each physics step and ResumeFrame() once per frame, after the
// Frame() hooks. Routines resume in the order they were started; a finished one is dropped (its
// frame destroyed) at the end of the outermost call into the scheduler, finished ones in start
// order. Starting, stopping and dropping cost the same however many routines there are.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"

namespace sf {

class Clock;
class Component;
class RoutineScheduler;

/// One started routine with everything nested in it.
class RoutineTask {
 public:
  std::uint64_t id = 0;
  Component* owner = nullptr;
  std::weak_ptr<const int> ownerToken;
  Routine root;
  Routine::Handle leaf;  // the innermost routine, suspended at its wait
  // The routine to run next within the current resumption: a nested routine just awaited, or the
  // parent of one that has just ended. The scheduler runs it as soon as the running one suspends.
  std::coroutine_handle<> next;
  WaitKind wait = WaitKind::None;
  double until = 0;
  std::uint64_t armedFrame = 0;
  std::uint64_t armedStep = 0;
  bool done = false;
  bool queued = false;  // on the scheduler's list of finished tasks
  bool running = false;
  bool stopRequested = false;
  RoutineScheduler* scheduler = nullptr;

  /// Called by the wait awaitables.
  void Arm(WaitKind kind, double seconds, Routine::Handle h);
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Runs `routine` up to its first wait and keeps it for `owner`. Empty handle if it ended at once
  /// is not an error: the handle is then simply stale.
  RoutineHandle Start(Component& owner, Routine routine);
  /// Ends a routine where it stands (no-op for an unknown or finished handle).
  void Stop(RoutineHandle handle);
  /// Ends every routine of `owner`.
  void StopAllOf(const Component* owner);
  /// `owner` is gone: its routines are dropped at the next chance (those running, once they wait).
  void Forget(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;

  void ResumeAfterPhysicsStep();
  void ResumeFrame();

  std::size_t Count() const { return live_; }
  const Clock& clock() const { return clock_; }

 private:
  bool Ready(const RoutineTask& task, WaitKind phase) const;
  void Resume(RoutineTask& task);
  void Finish(RoutineTask& task);
  void RemoveFinished();
  void Resume(WaitKind phase);
  RoutineTask* Find(std::uint64_t id) const;

  const Clock& clock_;
  // Start order (= id order); a dropped task leaves a hole (keeping its id) until holes are many.
  struct Slot {
    std::uint64_t id;
    std::unique_ptr<RoutineTask> task;
  };
  std::vector<Slot> tasks_;
  std::size_t holes_ = 0;
  std::size_t live_ = 0;
  std::unordered_map<const Component*, std::vector<RoutineTask*>> byOwner_;
  std::vector<RoutineTask*> finished_;  // done, to be dropped at depth 0
  std::uint64_t nextId_ = 1;
  int depth_ = 0;  // resume nesting; finished tasks are removed only at depth 0
};

}  // namespace sf
