/*
 * Starts, resumes and ends timed sequences. Each co_await records on the frame's promise what it
 * waits for and when it was asked; Pump tests that record with Ready in each phase and lets Step
 * resume the innermost frame of a task. Stopping only sets a flag: Sweep destroys the frames once
 * no Start or Pump is on the call stack, because a sequence may stop itself or others while it
 * runs. For that reason pumpDepth_ has to be raised around each Step.
 */
#include "engine/core/CoroutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

// Stamps the frame, step and phase of the request too, so Ready can refuse to end a wait in the
// same frame or step that began it.
void Coroutine::promise_type::Issue(WaitKind kind, double untilTime) {
  wait = kind;
  until = untilTime;
  issuedFrame = Time::FrameCount();
  issuedFixedStep = Time::FixedStepCount();
  issuedPhase = CoroutineScheduler::CurrentPhase();
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForSeconds w) {
  // Asked at game time 3.0 for 1.5 seconds, it ends in the first Update phase at 4.5 or later. A
  // wait of zero still lasts until the next frame, as Ready compares frame numbers as well.
  Issue(WaitKind::GameSeconds, Time::TimeAsDouble() + w.seconds);
  return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitForSecondsRealtime w) {
  Issue(WaitKind::RealSeconds, Time::UnscaledTimeAsDouble() + w.seconds);
  return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitForFixedUpdate) {
  Issue(WaitKind::FixedUpdate, 0.0);
  return {};
}
std::suspend_always Coroutine::promise_type::await_transform(NextFrame) {
  Issue(WaitKind::NextFrame, 0.0);
  return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitForEndOfFrame) {
  Issue(WaitKind::EndOfFrame, 0.0);
  return {};
}
std::suspend_always Coroutine::promise_type::await_transform(Coroutine&& nested) {
  Issue(WaitKind::Child, 0.0);
  // Takes the frame away from nested, whose destructor then has nothing to destroy; Step moves it
  // on to the task's stack.
  child = nested.Release();
  return {};
}

CoroutineScheduler::~CoroutineScheduler() {
  for (Task& t : tasks_) DestroyFrames(t);
}

CoroutineHandle CoroutineScheduler::Start(Component* owner, Coroutine sequence) {
  Coroutine::Handle h = sequence.Release();
  if (!h) return {};
  tasks_.push_back(Task{nextId_++, Ref<Component>(owner), owner, {h}});
  uint64_t id = tasks_.back().id;
  // Run up to the first wait now, as the caller expects; the vector may grow meanwhile, so the
  // task is found again by id.
  ++pumpDepth_;
  Step(tasks_.back());
  --pumpDepth_;
  auto it = std::find_if(tasks_.begin(), tasks_.end(), [id](const Task& t) { return t.id == id; });
  // A sequence that ended or was stopped before its first wait yields an empty handle.
  bool alive = it != tasks_.end() && !it->stopped && !it->stack.empty();
  if (pumpDepth_ == 0) Sweep();
  return alive ? CoroutineHandle{id} : CoroutineHandle{};
}

void CoroutineScheduler::Stop(CoroutineHandle handle) {
  if (!handle) return;
  for (Task& t : tasks_) {
    if (t.id == handle.id) t.stopped = true;
  }
  if (pumpDepth_ == 0) Sweep();
}

void CoroutineScheduler::StopAllOf(const Component* owner) {
  for (Task& t : tasks_) {
    if (t.ownerKey == owner) t.stopped = true;
  }
  if (pumpDepth_ == 0) Sweep();
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const {
  return std::any_of(tasks_.begin(), tasks_.end(), [&](const Task& t) {
    return t.id == handle.id && !t.stopped && !t.stack.empty();
  });
}

size_t CoroutineScheduler::Count() const {
  return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(),
                                           [](const Task& t) { return !t.stopped && !t.stack.empty(); }));
}

bool CoroutineScheduler::Ready(const Coroutine::promise_type& p, FramePhase phase) {
  switch (p.wait) {
    case WaitKind::None:
      return true;
    case WaitKind::NextFrame:
      return phase == FramePhase::Update && Time::FrameCount() > p.issuedFrame;
    case WaitKind::GameSeconds:
      return phase == FramePhase::Update && Time::FrameCount() > p.issuedFrame &&
             Time::TimeAsDouble() >= p.until;
    case WaitKind::RealSeconds:
      return phase == FramePhase::Update && Time::FrameCount() > p.issuedFrame &&
             Time::UnscaledTimeAsDouble() >= p.until;
    case WaitKind::FixedUpdate:
      return phase == FramePhase::Fixed && Time::FixedStepCount() > p.issuedFixedStep;
    case WaitKind::EndOfFrame:
      // Asked during Update of frame 10, the wait ends at the close of frame 10; asked in the
      // end-of-frame phase itself, it ends in frame 11.
      return phase == FramePhase::EndOfFrame &&
             (Time::FrameCount() > p.issuedFrame || p.issuedPhase != FramePhase::EndOfFrame);
    case WaitKind::Child:
      return false;  // resumed by its child's end
  }
  return false;
}

// Runs a task until it suspends on a timed or phase wait. A newly awaited child starts, and the
// parent of a finished child resumes, within the same loop, so nesting costs no extra frame.
void CoroutineScheduler::Step(Task& task) {
  uint64_t id = task.id;
  auto find = [&]() -> Task* {
    for (Task& t : tasks_)
      if (t.id == id) return &t;
    return nullptr;
  };
  Task* t = &task;
  while (t && !t->stopped && !t->stack.empty()) {
    Coroutine::Handle top = t->stack.back();
    t->running = true;
    top.resume();
    t = find();  // the sequence may have started others, growing the task list
    if (!t) return;
    t->running = false;
    // The frames stay on the stack for Sweep to destroy.
    if (t->stopped) return;
    if (top.done()) {
      top.destroy();
      t->stack.pop_back();
      continue;  // the awaiting parent, if any, goes on at once
    }
    Coroutine::promise_type& p = top.promise();
    if (p.wait == WaitKind::Child && p.child) {
      t->stack.push_back(std::exchange(p.child, {}));
      continue;
    }
    return;
  }
}

void CoroutineScheduler::Pump(FramePhase phase) {
  FramePhase previous = currentPhase_;
  currentPhase_ = phase;
  ++pumpDepth_;
  // Working from a snapshot of ids keeps the loop valid when tasks_ grows. Sequences started
  // meanwhile have already run to their first wait and are first tested by the next pump.
  std::vector<uint64_t> ids;
  ids.reserve(tasks_.size());
  for (const Task& t : tasks_) ids.push_back(t.id);
  for (uint64_t id : ids) {
    auto it = std::find_if(tasks_.begin(), tasks_.end(), [id](const Task& t) { return t.id == id; });
    if (it == tasks_.end() || it->stopped || it->stack.empty()) continue;
    if (!it->owner) {
      // The owner has been destroyed, so the sequence ends without being resumed.
      it->stopped = true;
      continue;
    }
    if (Ready(it->stack.back().promise(), phase)) Step(*it);
  }
  --pumpDepth_;
  currentPhase_ = previous;
  if (pumpDepth_ == 0) Sweep();
}

void CoroutineScheduler::DestroyFrames(Task& task) {
  // Innermost first: a parent frame never outlives the child it awaits.
  while (!task.stack.empty()) {
    task.stack.back().destroy();
    task.stack.pop_back();
  }
}

void CoroutineScheduler::Sweep() {
  // A running task is spared: a coroutine frame may be destroyed only while it is suspended.
  auto dead = [](const Task& t) { return (t.stopped || t.stack.empty()) && !t.running; };
  for (Task& t : tasks_) {
    if (dead(t)) DestroyFrames(t);
  }
  tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), dead), tasks_.end());
}

}  // namespace engine
