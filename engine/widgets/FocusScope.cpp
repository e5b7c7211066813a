/*
 * Tracks the enabled scopes in one shared list and picks from it the scope that takes the keys.
 * OnEnable stamps the scope from a rising counter and lists it, and OnDisable takes it off.
 * Leading scans the list afresh on each call, so a change of priority or activity counts at once.
 */
#include "engine/widgets/FocusScope.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"

namespace engine {

namespace {
uint64_t gEnableCount = 0;
}

std::vector<FocusScope*>& FocusScope::Enabled() {
  static std::vector<FocusScope*> scopes;
  return scopes;
}

void FocusScope::OnEnable() {
  enabledAt_ = ++gEnableCount;
  Enabled().push_back(this);
}

void FocusScope::OnDisable() {
  auto& all = Enabled();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

FocusScope* FocusScope::Leading() {
  FocusScope* best = nullptr;
  for (FocusScope* s : Enabled()) {
    if (!s->gameObject->ActiveInHierarchy()) continue;
    // The stamps differ, so equal priorities still give one winner: with stamps 3 and 7, the scope
    // stamped 7 leads.
    if (!best || s->priority > best->priority || (s->priority == best->priority && s->enabledAt_ > best->enabledAt_))
      best = s;
  }
  return best;
}

std::vector<Button*> FocusScope::Candidates() const {
  std::vector<Button*> out;
  for (Button* b : gameObject->GetComponentsInChildren<Button>()) {
    if (!b->focusable || !b->IsEnabled() || !b->ColliderEnabled() || b->size.x <= 0.0f || b->size.y <= 0.0f) continue;
    // A button inside a nested scope belongs to that one.
    if (b->gameObject->GetComponentInParent<FocusScope>() != this) continue;
    out.push_back(b);
  }
  return out;
}

}  // namespace engine
