/*
 * Holds calls until their time comes, then runs them in order. Cancel only marks entries, and the
 * end of Run erases the marked ones and those of dead targets, so a call may add or cancel others
 * while Run is at work.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>

namespace engine {

void DelayedCalls::Add(Object* target, Key key, double dueTime, std::function<void()> call) {
  calls_.push_back(Call{Ref<Object>(target), target, key, dueTime, nextOrder_++, std::move(call)});
}

void DelayedCalls::Cancel(const Object* target, const Key* key) {
  for (Call& c : calls_) {
    if (c.targetKey == target && (!key || c.key == *key)) c.cancelled = true;
  }
}

bool DelayedCalls::IsPending(const Object* target, const Key& key) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.targetKey == target && c.key == key && c.target;
  });
}

void DelayedCalls::Run(double now) {
  std::vector<std::pair<double, uint64_t>> due;
  for (const Call& c : calls_) {
    if (!c.cancelled && c.due <= now) due.emplace_back(c.due, c.order);
  }
  // Equal times run in the order they were added. Calls added from here on are not in due and wait
  // for the next Run.
  std::sort(due.begin(), due.end());
  for (const auto& [time, order] : due) {
    // Found again each time: an earlier call may have added calls (moving the list) or cancelled
    // this one.
    auto it = std::find_if(calls_.begin(), calls_.end(), [o = order](const Call& c) { return c.order == o; });
    if (it == calls_.end() || it->cancelled || !it->target) continue;
    // Marked first, so IsPending is already false inside the call; moved out, so growth of calls_
    // cannot disturb the running function.
    it->cancelled = true;
    std::function<void()> fn = std::move(it->fn);
    fn();
  }
  std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.target; });
}

}  // namespace engine
