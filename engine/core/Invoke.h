/*
 * Schedules, cancels and queries delayed method calls on the current scene's DelayedCalls, so a
 * current scene must exist. A call is identified by its target and method together.
 */
#pragma once

#include <type_traits>

#include "engine/core/DelayedCalls.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// Calls target->method() after `delaySeconds` of game time, unless cancelled or the target is
// destroyed first.
template <class T>
void Invoke(T* target, void (T::*method)(), float delaySeconds) {
  static_assert(std::is_base_of_v<Object, T>);
  // The lambda holds a raw pointer; DelayedCalls::Run checks its Ref to the target before calling
  // it.
  Scene::Current()->Invokes().Add(target, DelayedCalls::MakeKey(method), Time::TimeAsDouble() + delaySeconds,
                                  [target, method] { (target->*method)(); });
}

template <class T>
void CancelInvoke(T* target, void (T::*method)()) {
  auto key = DelayedCalls::MakeKey(method);
  Scene::Current()->Invokes().Cancel(target, &key);
}

template <class T>
void CancelInvoke(T* target) {
  // A null key cancels the target's calls whatever their method.
  Scene::Current()->Invokes().Cancel(target, nullptr);
}

template <class T>
bool IsInvoking(T* target, void (T::*method)()) {
  return Scene::Current()->Invokes().IsPending(target, DelayedCalls::MakeKey(method));
}

}  // namespace engine
