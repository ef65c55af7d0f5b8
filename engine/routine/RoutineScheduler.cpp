#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace sf {

// --- awaitables -------------------------------------------------------------------------------

void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    // A nested routine hands control back to its parent, which runs once this one has suspended.
    if (p.task) {
      p.task->next = p.continuation;
    } else {
      p.continuation.resume();
    }
    return;
  }
  if (p.task) p.task->done = true;
}

void Routine::Awaiter::await_suspend(Handle parent) noexcept {
  child.promise().continuation = parent;
  child.promise().task = parent.promise().task;
  // The child runs now, inside the parent's resumption, as soon as the parent has suspended.
  if (RoutineTask* task = parent.promise().task) {
    task->next = child;
  } else {
    child.resume();
  }
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  if (auto* t = h.promise().task) t->Arm(WaitKind::GameTime, seconds, h);
}
void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
  if (auto* t = h.promise().task) t->Arm(WaitKind::RealTime, seconds, h);
}
void WaitPhysicsStep::await_suspend(Routine::Handle h) const noexcept {
  if (auto* t = h.promise().task) t->Arm(WaitKind::PhysicsStep, 0, h);
}
void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  if (auto* t = h.promise().task) t->Arm(WaitKind::NextFrame, 0, h);
}

void RoutineTask::Arm(WaitKind kind, double seconds, Routine::Handle h) {
  const Clock& clock = scheduler->clock();
  wait = kind;
  leaf = h;
  armedFrame = clock.frame();
  armedStep = clock.physicsSteps();
  if (kind == WaitKind::GameTime) until = clock.time() + seconds;
  if (kind == WaitKind::RealTime) until = clock.realTime() + seconds;
}

// --- scheduler --------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
  // Frames are destroyed before the task records they point at.
  for (Slot& slot : tasks_) {
    if (slot.task) slot.task->root = Routine();
  }
}

RoutineTask* RoutineScheduler::Find(std::uint64_t id) const {
  auto at = std::lower_bound(tasks_.begin(), tasks_.end(), id, [](const Slot& s, std::uint64_t n) { return s.id < n; });
  return at != tasks_.end() && at->id == id ? at->task.get() : nullptr;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.Valid()) return {};
  auto task = std::make_unique<RoutineTask>();
  task->id = nextId_++;
  task->owner = &owner;
  task->ownerToken = owner.Token();
  task->scheduler = this;
  task->root = std::move(routine);
  task->root.handle().promise().task = task.get();
  task->leaf = task->root.handle();
  RoutineTask& ref = *task;
  byOwner_[&owner].push_back(&ref);
  tasks_.push_back({ref.id, std::move(task)});
  ++live_;
  Resume(ref);  // runs synchronously up to the first wait
  const RoutineHandle handle{ref.id};
  if (depth_ == 0) RemoveFinished();
  return handle;
}

void RoutineScheduler::Resume(RoutineTask& task) {
  ++depth_;
  task.running = true;
  task.wait = WaitKind::None;
  // Each resumed routine runs until it suspends; one that awaited another, or ended inside one,
  // names the next to run.
  task.next = task.leaf;
  while (std::coroutine_handle<> h = std::exchange(task.next, nullptr)) h.resume();
  task.running = false;
  --depth_;
  if (task.stopRequested) task.done = true;
  if (task.done) Finish(task);
}

void RoutineScheduler::Finish(RoutineTask& task) {
  task.done = true;
  if (task.queued) return;
  task.queued = true;
  finished_.push_back(&task);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (RoutineTask* t = Find(handle.id); t && !t->done) {
    if (t->running) {
      t->stopRequested = true;  // it stops at its next wait; its frame cannot be destroyed while it runs
    } else {
      Finish(*t);
    }
  }
  if (depth_ == 0) RemoveFinished();
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  if (auto it = byOwner_.find(owner); it != byOwner_.end()) {
    for (RoutineTask* t : it->second) {
      if (t->done) continue;
      if (t->running) {
        t->stopRequested = true;
      } else {
        Finish(*t);
      }
    }
  }
  if (depth_ == 0) RemoveFinished();
}

void RoutineScheduler::Forget(const Component* owner) {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  // Dropped like finished ones; one still running is dropped once it has finished.
  for (RoutineTask* t : it->second) {
    if (!t->running && t->ownerToken.expired()) Finish(*t);
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const RoutineTask* t = Find(handle.id);
  return t && !t->done;
}

// Sums of frame lengths carry rounding error (30 × 1/60 is a hair under 0.5); a wait counts as
// over within a microsecond of its end so that it does not slip a whole frame.
constexpr double kTimeSlack = 1e-6;

bool RoutineScheduler::Ready(const RoutineTask& t, WaitKind phase) const {
  if (t.done || t.running || t.ownerToken.expired()) return false;
  switch (t.wait) {
    case WaitKind::PhysicsStep: return phase == WaitKind::PhysicsStep && clock_.physicsSteps() > t.armedStep;
    case WaitKind::NextFrame: return phase == WaitKind::NextFrame && clock_.frame() > t.armedFrame;
    case WaitKind::GameTime:
      return phase == WaitKind::NextFrame && clock_.frame() > t.armedFrame && clock_.time() + kTimeSlack >= t.until;
    case WaitKind::RealTime:
      return phase == WaitKind::NextFrame && clock_.frame() > t.armedFrame && clock_.realTime() + kTimeSlack >= t.until;
    case WaitKind::None: return false;
  }
  return false;
}

void RoutineScheduler::Resume(WaitKind phase) {
  // Nothing is removed while depth_ > 0, so indices hold; routines started during the walk are
  // appended past `count` and wait for the next pass.
  ++depth_;
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineTask* task = tasks_[i].task.get();
    if (!task) continue;
    if (Ready(*task, phase)) {
      Resume(*task);
    } else if (!task->done && !task->running && task->ownerToken.expired()) {
      Finish(*task);  // its owner went without saying so
    }
  }
  --depth_;
  if (depth_ == 0) RemoveFinished();
}

void RoutineScheduler::ResumeAfterPhysicsStep() { Resume(WaitKind::PhysicsStep); }
void RoutineScheduler::ResumeFrame() { Resume(WaitKind::NextFrame); }

void RoutineScheduler::RemoveFinished() {
  if (finished_.empty()) return;
  // In start order, as they stood in the list.
  std::vector<RoutineTask*> due = std::move(finished_);
  finished_.clear();
  std::sort(due.begin(), due.end(), [](const RoutineTask* a, const RoutineTask* b) { return a->id < b->id; });
  std::vector<std::unique_ptr<RoutineTask>> dropped;
  dropped.reserve(due.size());
  for (RoutineTask* t : due) {
    auto mine = byOwner_.find(t->owner);
    std::vector<RoutineTask*>& list = mine->second;
    *std::find(list.begin(), list.end(), t) = list.back();
    list.pop_back();
    if (list.empty()) byOwner_.erase(mine);
    auto slot =
        std::lower_bound(tasks_.begin(), tasks_.end(), t->id, [](const Slot& s, std::uint64_t n) { return s.id < n; });
    dropped.push_back(std::move(slot->task));
    --live_;
    ++holes_;
  }
  if (holes_ > 32 && holes_ * 2 > tasks_.size()) {
    std::erase_if(tasks_, [](const Slot& s) { return s.task == nullptr; });
    holes_ = 0;
  }
  // Destroying a frame may run destructors that start or stop routines; the list is settled first.
  for (auto& t : dropped) t->root = Routine();
}

}  // namespace sf
