/*
 * Draws one day's tile of the daily reward. Create builds the parts once with empty texts, and
 * SetItem can then be called again and again to show another state. The tile holds no rules of its
 * own: the caller passes in the amount, the day number and the state.
 */
#include "ui/DailyRewardPrefab.h"

#include "art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UILayout.h"
#include "engine/widgets/UISprite.h"
#include "ui/ScreenKit.h"
#include "ui/Texts.h"

using engine::Color;

namespace {
const Color kRewardedYellow{1, 1, 0, 1};
constexpr engine::Vector2 kTileSize{140, 190};
}  // namespace

DailyRewardPrefab* DailyRewardPrefab::Create(engine::UILayout& layout, engine::Transform* parent, float x, int depth) {
  engine::GameObject* go = layout.Node("Day", {x, 30}, parent);
  auto* tile = go->AddComponent<DailyRewardPrefab>();
  engine::Transform* t = &go->transform;
  ScreenKit::Frame(layout, {0, 0}, kTileSize, depth, t, "khung_nho");
  // Same size as the frame and one depth above it, but below the coin and the labels, so lighting
  // the tile does not cover them.
  tile->spriteBG = layout.Sprite({"Today", "khung_nho_chon", {0, 0}, kTileSize, depth + 1, Color::White(), 24}, t);
  tile->lbDay = layout.Text({"Day", "", {0, 62}, 26, Color::White(), engine::Label::Alignment::Center, depth + 2, true, true,
                             kTileSize.x * 0.86f},
                            t);
  layout.Sprite({"Coin", "coin_stack", {0, 2}, {72, 72}, depth + 2}, t);
  tile->lbAmount = layout.Text({"Amount", "", {0, -62}, 26, Color::White(), engine::Label::Alignment::Center, depth + 2, true,
                                true, kTileSize.x * 0.86f},
                               t);
  return tile;
}

void DailyRewardPrefab::SetItem(int amount, int day, State state) {
  lbDay->SetText(Texts::Format("reward.day", {std::to_string(day)}));
  // Both branches set the amount text and both colours, so a tile that was yellow turns white
  // again when a new cycle starts. The amount goes unused for a rewarded day; otherwise 200 reads
  // "+200".
  if (state == State::Rewarded) {
    lbAmount->SetText(Texts::Get("reward.rewarded"));
    lbDay->color = kRewardedYellow;
    lbAmount->color = kRewardedYellow;
  } else {
    lbAmount->SetText(std::string("+").append(std::to_string(amount)));
    lbDay->color = Color::White();
    lbAmount->color = Color::White();
  }
  spriteBG->gameObject->SetActive(state == State::Today);
}
