/*
 * Shows one mission as a row and lets the player collect its coins. Create lays out an empty row,
 * SetItem fills it and picks one of three states (in progress, collected or ready), and
 * CollectPrize asks the controller to pay. The row keeps the mission's order number and the
 * controller, not the mission itself, so a tap goes by the last SetItem and a changed mission
 * needs another call.
 */
#include "ui/DailyMissionPrefab.h"

#include <cmath>

#include "art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UILayout.h"
#include "engine/widgets/UISprite.h"
#include "progression/DailyMissionController.h"
#include "progression/Mission.h"
#include "ui/ScreenKit.h"
#include "ui/Texts.h"

using engine::Color;
using engine::Vector2;

namespace {
const Color kCollectedGreen{0, 1, 0, 1};
const Color kCollectYellow{1, 234.0f / 255.0f, 0, 1};
constexpr Vector2 kRowSize{900, 112};
constexpr Vector2 kButtonSize{250, 72};

// Rounds to the nearest whole number; under the default rounding mode a half goes to the even
// side, so 2.5 gives "2" and 3.5 gives "4".
std::string Whole(float v) { return std::to_string(static_cast<long long>(std::nearbyint(v))); }
}  // namespace

DailyMissionPrefab* DailyMissionPrefab::Create(engine::UILayout& layout, engine::Transform* parent, float y, int depth) {
  engine::GameObject* go = layout.Node("Mission row", {0, y}, parent);
  auto* row = go->AddComponent<DailyMissionPrefab>();
  engine::Transform* t = &go->transform;
  ScreenKit::Frame(layout, {0, 0}, kRowSize, depth, t, "panel");
  row->sprMission = layout.Sprite({"Icon", "mission0", {-390, 0}, {84, 84}, depth + 1}, t);
  row->missionDesc = layout.Text({"Description", "", {-330, 16}, 28, Palette::Ink, engine::Label::Alignment::Left, depth + 1,
                                  true, false, 440},
                                 t);
  layout.Sprite({"Coin", "coin", {-315, -24}, {30, 30}, depth + 1}, t);
  row->missionReward = layout.Text({"Reward", "", {-292, -24}, 26, Palette::Ink, engine::Label::Alignment::Left, depth + 1,
                                    true, false, 200},
                                   t);
  row->sprButton = layout.MakeButton({"Collect", "bt", {300, 0}, kButtonSize, " ", 24, depth + 1}, t);
  row->missionProgress = ScreenKit::ButtonLabel(row->sprButton);
  row->missionProgress->maxWidth = kButtonSize.x * 0.86f;
  row->sprButton->onClick.Subscribe([row](const engine::TouchEvent&) { row->CollectPrize(); });
  return row;
}

void DailyMissionPrefab::SetItem(const Mission& mission, DailyMissionController* owner) {
  misionOrder = mission.missionOrder;
  controller = owner;
  missionDesc->SetText(Texts::Format(std::string("mission.").append(std::to_string(static_cast<int>(mission.type))), {Whole(mission.Amount())}));
  missionReward->SetText(std::to_string(mission.Reward()));
  // Progress is tested first, so Collected() counts once the amount has been reached.
  if (mission.CurrentProgress() < mission.Amount()) {
    sprButton->SetColliderEnabled(false);
    missionProgress->color = Color::White();
    // Rounded down before printing, so that an unfinished mission does not look done: 9.7 of 10
    // reads "9/10", where plain rounding would show "10/10".
    missionProgress->SetText("[FF0000FF]" + Whole(std::floor(mission.CurrentProgress())) + "[-][ffffff]/" +
                             Whole(mission.Amount()) + "[-]");
  } else if (mission.Collected()) {
    ShowCollected();
  } else {
    sprButton->SetColliderEnabled(true);
    missionProgress->color = kCollectYellow;
    missionProgress->SetText(Texts::Get("missions.collect"));
  }
  // The type's number picks both the icon and the description: type 2 uses the sprite "mission2"
  // and the text "mission.2".
  sprMission->spriteName = std::string("mission").append(std::to_string(static_cast<int>(mission.type)));
}

void DailyMissionPrefab::ShowCollected() {
  sprButton->SetColliderEnabled(false);
  missionProgress->color = kCollectedGreen;
  missionProgress->SetText(Texts::Get("missions.collected"));
}

void DailyMissionPrefab::CollectPrize() {
  // When the controller refuses, the row stays as it was and can be tapped again.
  if (controller && controller->CollectPrize(misionOrder)) ShowCollected();
}
