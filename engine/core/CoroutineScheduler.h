#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;

// Runs the timed sequences of one scene. Each sequence is a stack of coroutine frames (a
// sequence awaiting a nested one sits below it).
class CoroutineScheduler {
 public:
  CoroutineScheduler() = default;
  CoroutineScheduler(const CoroutineScheduler&) = delete;
  CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;
  ~CoroutineScheduler();

  CoroutineHandle Start(Component* owner, Coroutine sequence);
  void Stop(CoroutineHandle handle);
  void StopAllOf(const Component* owner);
  bool IsRunning(CoroutineHandle handle) const;
  size_t Count() const;

  // Resumes every sequence whose wait is over in this phase of the frame.
  void Pump(FramePhase phase);
  static FramePhase CurrentPhase() { return currentPhase_; }

 private:
  struct Task {
    uint64_t id;
    Ref<Component> owner;
    const Component* ownerKey;
    std::vector<Coroutine::Handle> stack;
    bool stopped = false;
    bool running = false;
  };
  static bool Ready(const Coroutine::promise_type& p, FramePhase phase);
  void Step(Task& task);
  void Sweep();
  static void DestroyFrames(Task& task);

  std::vector<Task> tasks_;
  uint64_t nextId_ = 1;
  int pumpDepth_ = 0;
  static inline FramePhase currentPhase_ = FramePhase::Update;
};

}  // namespace engine
