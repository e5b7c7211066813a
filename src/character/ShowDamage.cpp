/*
 * Turns hits into short-lived number labels in the UI. OnTakeDamage projects the hit's world
 * position onto the screen, converts it to UI units and decides whether the hit joins the running
 * sum kept in recent_ under the same key; Show then clones the sample label, writes the number and
 * starts its drift and fade. A joined hit replaces the old label with a new one, so the animation
 * starts over with each addition.
 */
#include "character/ShowDamage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenAlpha.h"
#include "engine/widgets/TweenPosition.h"
#include "engine/widgets/UIRoot.h"

namespace {

// The colour is left out because Show sets it. Both tweens are added even when the sample has
// none, since Show uses them without a null check.
engine::Label* CopyLabel(const engine::Label& sample, engine::Transform* parent) {
  engine::GameObject* go = sample.gameObject->GetScene()->CreateObject(sample.gameObject->name, parent);
  auto* label = go->AddComponent<engine::Label>();
  label->text = sample.text;
  label->fontSize = sample.fontSize;
  label->bold = sample.bold;
  label->alignment = sample.alignment;
  label->shadow = sample.shadow;
  label->shadowColor = sample.shadowColor;
  label->depth = sample.depth;
  label->pivot = sample.pivot;
  label->alpha = sample.alpha;
  auto* move = go->AddComponent<engine::TweenPosition>();
  if (auto* m = sample.GetComponent<engine::TweenPosition>()) move->curve = m->curve;
  auto* fade = go->AddComponent<engine::TweenAlpha>();
  if (auto* f = sample.GetComponent<engine::TweenAlpha>()) {
    fade->from = f->from;
    fade->to = f->to;
    fade->curve = f->curve;
  }
  return label;
}
}  // namespace

void ShowDamage::OnTakeDamage(float damage, bool isHeadshot, const engine::Vector3& worldPosition, int who) {
  if (!gameMainCamera) return;
  engine::Vector3 screen = gameMainCamera->WorldToScreenPoint(worldPosition);
  engine::Vector2 offset(screen.x - static_cast<float>(engine::Screen::Width() / 2),
                         screen.y - static_cast<float>(engine::Screen::Height() / 2));
  // Screen pixels are UI units only at the reference size; the UI's own mapping is exact at any size.
  if (engine::UIRoot* root = GetComponentInParent<engine::UIRoot>()) offset = root->ScreenToRoot({screen.x, screen.y});
  if (who < 0) {
    Show(engine::Mathf::RoundToInt(damage), isHeadshot, offset);
    return;
  }
  // The sum of a close run of hits replaces its number, from where the last one landed.
  float now = engine::Time::TimeSinceStart();
  Recent& run = recent_[who];
  // The window slides with each hit: with mergeSeconds 0.5, hits at 0, 0.4 and 0.8 s share one
  // sum. If the label is already gone, a new sum starts even inside the window.
  if (run.label && now - run.at <= mergeSeconds) {
    engine::Destroy(run.label->gameObject);
    run.total += damage;
    run.critical = run.critical || isHeadshot;
  } else {
    run.total = damage;
    run.critical = isHeadshot;
  }
  run.at = now;
  // The total is kept unrounded, so two hits of 10.4 show 21 (20.8 rounded), not 20.
  run.label = Show(engine::Mathf::RoundToInt(run.total), run.critical, offset);
}

engine::Label* ShowDamage::Show(int damage, bool isCritical, const engine::Vector2& position) {
  if (!sampleLabel) return nullptr;
  engine::Label* label = CopyLabel(*sampleLabel, transform);
  label->fontSize = isCritical ? criticalFontSize : fontSize;
  label->text = sampleLabel->text + std::to_string(damage);
  label->color = isCritical ? criticalColor : color;
  label->transform->SetLocalPosition({position.x, position.y, 0.0f});
  auto* move = label->GetComponent<engine::TweenPosition>();
  float r = engine::Random::Range(-moveAmount.x, moveAmount.x);
  move->from = {position.x, position.y, 0.0f};
  move->to = {position.x + r, position.y + moveAmount.y, 0.0f};
  move->duration = duration * moveShare;
  move->ResetToBeginning();
  move->PlayForward();
  auto* fade = label->GetComponent<engine::TweenAlpha>();
  fade->duration = duration;
  fade->ResetToBeginning();
  fade->PlayForward();
  // With duration 2 and lifeShare 0.5 the number goes after 1 s, halfway through its fade.
  engine::Destroy(label->gameObject, duration * lifeShare);
  return label;
}
