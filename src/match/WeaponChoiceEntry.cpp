/*
 * Builds one button of the weapon choice and keeps its frame in step with the equipped weapon.
 * Create assembles frame, icon and name, then hooks the touch up to the caller's callback. A touch
 * only reports the id; nothing here stores the choice or repaints other entries, so whoever
 * changes the equipped weapon has to call ShowUsing on the entries again.
 */
#include "match/WeaponChoiceEntry.h"

#include "art/Palette.h"
#include "combat/Weapon.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UILayout.h"
#include "engine/widgets/UISprite.h"
#include "progression/PersistenData.h"
#include "ui/ScreenKit.h"
#include "ui/Texts.h"

namespace {
// Reference units; the list's cells are a little wider than an entry.
constexpr engine::Vector2 kFrameSize{132, 132};
constexpr engine::Vector2 kIconSize{112, 56};
constexpr engine::Vector2 kNoWeaponIconSize{76, 76};
constexpr engine::Vector2 kIconAt{0, 14};
constexpr engine::Vector2 kNameAt{0, -42};
constexpr float kNameSize = 19;
constexpr engine::Vector2 kTwoLinesAt{0, -36};
constexpr float kTwoLinesSize = 16;
constexpr size_t kNameLineLength = 10;  // characters that fit the frame on one line
constexpr const char* kFrame = "khung_nho";
constexpr const char* kFrameInUse = "khung_nho_chon";
constexpr int kDepth = 41;
}  // namespace

WeaponChoiceEntry* WeaponChoiceEntry::Create(engine::UILayout& layout, engine::Transform* parent, const Weapon* weapon,
                                             std::function<void(int)> onPick) {
  engine::Button* button = layout.MakeButton({"Weapon choice", kFrame, {0, 0}, kFrameSize, "", 20, kDepth}, parent);
  auto* entry = button->gameObject->AddComponent<WeaponChoiceEntry>();
  entry->connectWeaponID = weapon ? weapon->id : -1;
  // ShowUsing writes through this pointer without a check, so it is set before the first call at
  // the end of Create.
  entry->frame = button->GetComponent<engine::UISprite>();
  engine::Transform* at = &button->gameObject->transform;
  if (weapon) {
    entry->icon = layout.Sprite({"Icon", weapon->record.sprName, kIconAt, kIconSize, kDepth + 1}, at);
  } else {
    entry->icon = layout.Sprite({"Icon", "no_weapon_sprite", kIconAt, kNoWeaponIconSize, kDepth + 1}, at);
  }
  std::string name = weapon ? Texts::Content(Texts::WeaponKey(weapon->id), weapon->record.itemName) : Texts::Get("hud.noWeapon");
  // A long name takes two smaller lines, a little higher, rather than shrinking out of reach or
  // running into the frame's edge.
  std::string text = ScreenKit::TwoLines(name, kNameLineLength);
  // The line break that TwoLines puts in is the only sign that the name was split; size and
  // position both follow from it.
  bool two = text.find('\n') != std::string::npos;
  engine::Vector2 nameAt = two ? kTwoLinesAt : kNameAt;
  entry->lbName = layout.Text({"Name", text, nameAt, two ? kTwoLinesSize : kNameSize, Palette::Cream,
                               engine::Label::Alignment::Center, kDepth + 2, true, true, kFrameSize.x - 14},
                              at);
  // The id is copied into the handler, so a touch reports the id the entry was created with, even
  // if connectWeaponID is changed later.
  int id = entry->connectWeaponID;
  button->onClick.Subscribe([onPick = std::move(onPick), id](const engine::TouchEvent&) {
    if (onPick) onPick(id);
  });
  entry->ShowUsing();
  return entry;
}

// The fists entry holds -1, so it counts as in use exactly when the stored weapon is -1.
bool WeaponChoiceEntry::InUse() const { return PersistenData::UsingWeapon() == connectWeaponID; }

void WeaponChoiceEntry::ShowUsing() { frame->spriteName = InUse() ? kFrameInUse : kFrame; }
