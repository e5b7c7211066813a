/*
 * Runs the versus join screen from one set of seats and two settings, the computer level and the
 * round wins. Each frame Update has HandleDevices turn presses into calls such as Join, SetReady
 * and NextOutfit, which change that state and then call Refresh to redraw the cards from it. Once
 * CanStart has held for the director's ready time, StartMatch packs the seats into a setup, hides
 * the screen and hands over to the director. Create leaves the screen hidden and its scene
 * pointers null; they must be set before Open for devices and matches to work.
 */
#include "versus/JoinScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/Palette.h"
#include "character/GameActions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/FocusScope.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UILayout.h"
#include "engine/widgets/UISprite.h"
#include "match/Game.h"
#include "progression/Storage.h"
#include "ui/MenuUI.h"
#include "ui/ShopCoinUI.h"
#include "ui/ScreenKit.h"
#include "ui/Texts.h"
#include "versus/VersusDevices.h"
#include "versus/VersusHud.h"

using engine::Color;
using engine::Vector2;

namespace {
constexpr Vector2 kCardSize{280, 330};
// Cards are 280 wide, so this step leaves a gap of 20 between them.
constexpr float kCardStep = 300;
constexpr float kCardY = 60;
constexpr int kDepth = ScreenKit::kScreenDepth;

// Keeps pads apart from the keyboard halves in lastAxis_: the halves give 1 and 2, pad id 0 gives
// 1000.
int DeviceKey(const InputDevice& d) { return d.IsPad() ? 1000 + d.pad : static_cast<int>(d.kind); }
}  // namespace

JoinScreen* JoinScreen::Create(engine::UILayout& layout, engine::Transform* uiRoot, const VersusBindings& bindings) {
  ScreenKit::Screen screen = ScreenKit::MakeScreen(layout, "Versus join", uiRoot, kDepth);
  auto* join = screen.root->AddComponent<JoinScreen>();
  join->Panel = screen.root;
  engine::Transform* body = screen.body;
  ScreenKit::Text(layout, {"Title", "", {0, 300}, 60, Palette::Gold, engine::Label::Alignment::Center, kDepth + 2, true, true},
                  "versus.title", body);
  join->lbPads = layout.Text({"Pads", "", {0, 246}, 22, Palette::Cream, engine::Label::Alignment::Center, kDepth + 2, true,
                              true, 1200},
                             body);
  for (int i = 0; i < StickmanLayers::kSlots; ++i) {
    size_t s = static_cast<size_t>(i);
    // Centres a row of four: x is -450, -150, 150 and 450. Another number of slots needs another
    // factor than 1.5.
    float x = -1.5f * kCardStep + kCardStep * static_cast<float>(i);
    engine::GameObject* at = layout.Node("Card " + VersusHud::Mark(i), {x, kCardY}, body);
    engine::Transform* c = &at->transform;
    join->card[s] = layout.Sprite({"Card", "panel_dark", {0, 0}, kCardSize, kDepth + 1, Color::White(), 24}, c);
    join->lbMark[s] = layout.Text({"Mark", VersusHud::Mark(i), {0, 125}, 48, Color::White(), engine::Label::Alignment::Center,
                                   kDepth + 2, true, true},
                                  c);
    join->lbDevice[s] = layout.Text({"Device", "", {0, 78}, 22, Palette::Cream, engine::Label::Alignment::Center, kDepth + 2,
                                     true, true, kCardSize.x - 24},
                                    c);
    join->outfitIcon[s] = layout.Sprite({"Outfit icon", "white", {0, 0}, {110, 110}, kDepth + 2}, c);
    join->lbOutfit[s] = layout.Text({"Outfit", "", {0, -72}, 24, Color::White(), engine::Label::Alignment::Center, kDepth + 2,
                                     true, true, kCardSize.x - 24},
                                    c);
    join->lbStatus[s] = layout.Text({"Status", "", {0, -122}, 26, Palette::Gold, engine::Label::Alignment::Center, kDepth + 2,
                                     true, true, kCardSize.x - 24},
                                    c);
  }
  join->btComputers = ScreenKit::TextButton(layout, {"Computers", "bt", {-330, -178}, {400, 70}, "", 26, kDepth + 2}, "", body);
  // The two setting buttons are made without a text and get a label of their own, because Refresh
  // rewrites it with the current value. It is held to 84% of the button, 336 of 400 wide.
  auto settingLabel = [&](engine::Button* b) {
    return layout.Text({"Label", "", {0, 0}, 26, Color::White(), engine::Label::Alignment::Center, kDepth + 3, true, true,
                        b->size.x * 0.84f},
                       &b->gameObject->transform);
  };
  join->lbComputers = settingLabel(join->btComputers);
  join->btComputers->onClick.Subscribe([join](const engine::TouchEvent&) { join->CycleComputers(); });
  join->btRounds = ScreenKit::TextButton(layout, {"Rounds", "bt", {100, -178}, {400, 70}, "", 26, kDepth + 2}, "", body);
  join->lbRounds = settingLabel(join->btRounds);
  join->btRounds->onClick.Subscribe([join](const engine::TouchEvent&) { join->CycleRounds(1); });
  join->btBack = ScreenKit::TextButton(layout, {"Back", "bt", {470, -178}, {220, 70}, "", 26, kDepth + 2}, "common.back", body);
  join->btBack->onClick.Subscribe([join](const engine::TouchEvent&) { join->Close(); });
  join->lbHint = layout.Text({"Hint", "", {0, -232}, 24, Palette::Cream, engine::Label::Alignment::Center, kDepth + 2, true,
                              true, 1220},
                             body);
  auto keysLine = [&](const char* name, float y, const std::string& text) {
    layout.Text({name, text, {0, y}, 20, Color::White(), engine::Label::Alignment::Center, kDepth + 2, false, true, 1240},
                body);
  };
  keysLine("Left keys", -268, Texts::Get("versus.keysLeft") + ":  " + bindings.leftKeys);
  keysLine("Right keys", -296, Texts::Get("versus.keysRight") + ":  " + bindings.rightKeys);
  keysLine("Pad buttons", -324, Texts::Get("versus.padButtons") + ":  " + bindings.padButtons);
  // Every device acts on its own seat here, so no focus walks the buttons: pad A and the keys
  // that join would press them too. The settings have their own keys and buttons.
  for (engine::Button* b : {join->btComputers, join->btRounds, join->btBack}) b->focusable = false;
  // No back of its own: pad B is a seated player's leave. Leave with no seat goes back instead.
  screen.root->SetActive(false);
  return join;
}

// Starts afresh: seats are emptied and the settings go back to the director's defaults, so choices
// from an earlier visit are lost. Pad numbers are kept, so a pad that stays plugged in has the
// same name when the screen opens again.
void JoinScreen::Open() {
  seats_ = {};
  // With nothing remembered, the next ShowWaitingPads writes its label even when no pad is
  // waiting.
  waitingPads_.reset();
  lastAxis_.clear();
  readyFor_ = 0;
  if (director) {
    roundsToWin = director->tuning.roundsToWin;
    computerLevel = director->tuning.defaultLevel;
  }
  if (game && game->menuUI) game->menuUI->Hide();
  // Versus pays nothing: no coin counter on its screens.
  if (game && game->shopcoin) game->shopcoin->ShowCoinTopRight(false);
  Show();
  Refresh();
}

void JoinScreen::Close() {
  Hide();
  if (game) game->LoadMenu(false);
}

int JoinScreen::OutfitCount() const {
  Storage* storage = Storage::instance();
  return storage ? static_cast<int>(storage->outfits.size()) : 0;
}

int JoinScreen::SlotOf(const InputDevice& device) const {
  for (size_t i = 0; i < seats_.size(); ++i) {
    if (seats_[i].joined && seats_[i].device == device) return static_cast<int>(i);
  }
  return -1;
}

// Takes the lowest free slot and starts on the outfit of the same index, wrapped round: with two
// outfits, slot 3 starts on outfit 1. Without outfits it is 0.
int JoinScreen::Join(const InputDevice& device) {
  if (SlotOf(device) >= 0) return -1;
  for (size_t i = 0; i < seats_.size(); ++i) {
    if (seats_[i].joined) continue;
    int outfits = OutfitCount();
    seats_[i] = {true, device, outfits > 0 ? static_cast<int>(i) % outfits : 0, false};
    Refresh();
    return static_cast<int>(i);
  }
  return -1;
}

void JoinScreen::Leave(int slot) {
  if (slot < 0 || slot >= StickmanLayers::kSlots) return;
  // Only this seat is cleared; the others keep their slots, and with them their colours and marks.
  seats_[static_cast<size_t>(slot)] = {};
  Refresh();
}

void JoinScreen::SetReady(int slot, bool ready) {
  if (slot < 0 || slot >= StickmanLayers::kSlots || !seats_[static_cast<size_t>(slot)].joined) return;
  seats_[static_cast<size_t>(slot)].ready = ready;
  Refresh();
}

void JoinScreen::NextOutfit(int slot, int step) {
  int n = OutfitCount();
  Seat& s = seats_[static_cast<size_t>(slot)];
  // A ready player's outfit is locked; they have to take ready back before changing it.
  if (n == 0 || !s.joined || s.ready) return;
  // The remainder of a negative number is negative in C++, hence the added n: from outfit 0 of 5,
  // step -1 gives -1, then 4, the last one.
  s.outfit = ((s.outfit + step) % n + n) % n;
  Refresh();
}

void JoinScreen::CycleComputers() {
  int levels = director ? static_cast<int>(director->tuning.levels.size()) : 0;
  // Goes through off and then each level: with three levels -1, 0, 1, 2 and back to -1. Without a
  // director there are no levels and it stays at -1.
  computerLevel = computerLevel + 1 >= levels ? -1 : computerLevel + 1;
  Refresh();
}

void JoinScreen::CycleRounds(int step) {
  int lo = director ? director->tuning.minRoundsToWin : 1, hi = director ? director->tuning.maxRoundsToWin : 10;
  roundsToWin += step;
  // Past either end it lands on the other end, whatever the step: with limits 1 and 10, one more
  // than 10 gives 1.
  if (roundsToWin > hi) roundsToWin = lo;
  if (roundsToWin < lo) roundsToWin = hi;
  Refresh();
}

int JoinScreen::Fighters() const {
  int joined = 0;
  for (const Seat& s : seats_) joined += s.joined;
  // Computers take every empty slot, so once they are on the count is full whoever has joined.
  return computerLevel >= 0 ? StickmanLayers::kSlots : joined;
}

bool JoinScreen::CanStart() const {
  int joined = 0;
  for (const Seat& s : seats_) {
    if (s.joined && !s.ready) return false;
    joined += s.joined;
  }
  // One ready player is enough with computers on; with them off it takes two. Computers alone do
  // not start a match.
  return joined >= 1 && Fighters() >= 2;
}

VersusDirector::Setup JoinScreen::MakeSetup() const {
  VersusDirector::Setup setup;
  setup.roundsToWin = roundsToWin;
  // Off is -1 on this screen but is passed on as 0. No slot below gets a computer in that case,
  // and the empty ones keep their default.
  setup.computerLevel = std::max(computerLevel, 0);
  int outfits = OutfitCount();
  for (size_t i = 0; i < seats_.size(); ++i) {
    if (seats_[i].joined) {
      setup.slots[i] = VersusDirector::Fighter{false, seats_[i].device, seats_[i].outfit};
    } else if (computerLevel >= 0) {
      setup.slots[i] = VersusDirector::Fighter{true, {}, outfits > 0 ? static_cast<int>(i) % outfits : 0};
    }
  }
  return setup;
}

bool JoinScreen::StartMatch() {
  if (!CanStart() || !director) return false;
  VersusDirector::Setup setup = MakeSetup();
  Hide();
  return director->Begin(setup);
}

void JoinScreen::DropMissingPads() {
  for (size_t i = 0; i < seats_.size(); ++i) {
    // Keyboard halves keep their seats; only pads are checked. The seat is cleared at once, so a
    // player who was ready no longer counts towards the start.
    if (seats_[i].joined && seats_[i].device.IsPad() && devices && !devices->Connected(seats_[i].device)) {
      seats_[i] = {};
      Refresh();
    }
  }
}

void JoinScreen::HandleDevices() {
  if (!devices) return;
  // The order matters: the device list is renewed, then seats of pulled pads are freed, and only
  // then are presses read, so a new pad can take a freed seat in the same frame.
  devices->Refresh();
  DropMissingPads();
  for (const InputDevice& d : devices->Available()) {
    // Numbers are given in the order pads are first seen and are not used again: a pad that comes
    // back under a new instance id gets the next number.
    if (d.IsPad() && !padNumbers_.count(d.pad)) padNumbers_[d.pad] = nextPadNumber_++;
    const engine::ActionMap* map = devices->Map(d);
    if (!map) continue;
    // Looked up before the presses are handled, so a device that joins in this frame still has -1
    // below and cannot change its outfit until the next.
    int slot = SlotOf(d);
    // One button does both: the first press takes a seat, later ones switch ready on and off.
    if (map->Pressed(VersusBindings::kJoin)) {
      if (slot < 0) {
        Join(d);
      } else {
        SetReady(slot, !seats_[static_cast<size_t>(slot)].ready);
      }
    } else if (map->Pressed(VersusBindings::kLeave)) {
      if (slot < 0) {
        Close();  // nobody's seat: back to the menu
        return;
      }
      // Leaving goes back one stage per press: a ready player first loses ready, then the seat,
      // and a third press closes the screen.
      if (seats_[static_cast<size_t>(slot)].ready) {
        SetReady(slot, false);
      } else {
        Leave(slot);
      }
    }
    // Any listed device may change the settings, with a seat or without.
    if (map->Pressed(VersusBindings::kComputers)) CycleComputers();
    if (map->Pressed(VersusBindings::kRounds)) CycleRounds(1);
    float axis = map->Axis(GameActions::kMove);
    float& last = lastAxis_[DeviceKey(d)];
    // Keys and d-pad by their presses (a quick tap may fall between two frames), the stick by
    // crossing half way.
    int step = map->AxisPressed(GameActions::kMove);
    // From 0.2 to 0.7 the stick steps once; from 0.7 to 0.9 it does not, and it must come back to
    // 0.5 or less before it can step again.
    if (step == 0 && std::fabs(axis) > 0.5f && std::fabs(last) <= 0.5f) step = axis > 0 ? 1 : -1;
    // Kept for devices without a seat too, so a stick already held over when its player joins does
    // not change the outfit.
    last = axis;
    if (step != 0 && slot >= 0) NextOutfit(slot, step);
  }
}

// Pads plugged in show up here at once, before they join; pulled out, they go.
void JoinScreen::ShowWaitingPads() {
  std::string names;
  if (devices) {
    for (const InputDevice& d : devices->Available()) {
      // HandleDevices has to run first, as it gives out the numbers that DeviceName shows.
      if (!d.IsPad() || SlotOf(d) >= 0) continue;
      names += (names.empty() ? "" : ", ") + DeviceName(d);
    }
  }
  // The label is only written when the list of names has changed, not every frame.
  if (waitingPads_ && names == *waitingPads_) return;
  waitingPads_ = names;
  lbPads->SetText(names.empty() ? "" : Texts::Format("versus.padsWaiting", {names}));
}

void JoinScreen::Update() {
  if (!Panel || !Panel->ActiveSelf()) return;
  HandleDevices();
  if (!Panel->ActiveSelf()) return;  // left for the menu
  ShowWaitingPads();
  bool everyoneReady = CanStart();
  // Counts real time, whatever the game's time scale. One frame in which CanStart fails, say
  // because someone takes ready back, puts it back to zero. With a wait of 1 second and frames of
  // 0.25, the fourth frame starts the match.
  readyFor_ = everyoneReady ? readyFor_ + engine::Time::UnscaledDeltaTime() : 0.0f;
  float wait = director ? director->tuning.readySeconds : 0.0f;
  if (everyoneReady && readyFor_ >= wait) {
    readyFor_ = 0;
    StartMatch();
  }
}

std::string JoinScreen::DeviceName(const InputDevice& device) const {
  switch (device.kind) {
    case InputDevice::Kind::KeyboardLeft:
      return Texts::Get("versus.keysLeft");
    case InputDevice::Kind::KeyboardRight:
      return Texts::Get("versus.keysRight");
    case InputDevice::Kind::Pad: {
      auto it = padNumbers_.find(device.pad);
      // A pad without a number yet shows as 0; real numbers start at 1.
      return Texts::Format("versus.pad", {std::to_string(it == padNumbers_.end() ? 0 : it->second)});
    }
    default:
      return "";
  }
}

// Rewrites all cards and setting labels from the current state, so whatever changes a seat or a
// setting has to call it afterwards.
void JoinScreen::Refresh() {
  const std::array<Color, StickmanLayers::kSlots>* colors = game ? &game->playerColors : nullptr;
  Storage* storage = Storage::instance();
  for (size_t i = 0; i < seats_.size(); ++i) {
    const Seat& s = seats_[i];
    Color c = colors ? (*colors)[i] : Color::White();
    lbMark[i]->color = c;
    bool computer = !s.joined && computerLevel >= 0;
    card[i]->color = s.joined ? Color::White() : Color(0.7f, 0.7f, 0.7f, 0.8f);
    outfitIcon[i]->gameObject->SetActive(s.joined || computer);
    if (s.joined && storage && s.outfit < static_cast<int>(storage->outfits.size())) {
      const OutfitData& o = storage->outfits[static_cast<size_t>(s.outfit)];
      outfitIcon[i]->spriteName = o.spriteName;
      ScreenKit::FitSprite(outfitIcon[i], {120, 110}, 1.0f);
      // The translation is looked up by the outfit's own id, not its place in the list, so
      // reordering the outfits keeps their names right.
      lbOutfit[i]->SetText("< " + Texts::Content(Texts::OutfitKey(o.id), o.name) + " >");
    } else if (computer) {
      lbOutfit[i]->SetText("");
    } else {
      lbOutfit[i]->SetText("");
    }
    if (computer) outfitIcon[i]->gameObject->SetActive(false);
    lbDevice[i]->SetText(s.joined ? DeviceName(s.device) : "");
    if (s.joined) {
      lbStatus[i]->SetText(s.ready ? Texts::Get("versus.ready") : Texts::Get("versus.pressReady"));
      lbStatus[i]->color = s.ready ? Palette::Gold : Palette::Cream;
    } else if (computer) {
      lbStatus[i]->SetText(Texts::Get("versus.computer") + " \u00b7 " +
                           director->tuning.levels[static_cast<size_t>(computerLevel)].name);
      lbStatus[i]->color = Palette::Cream;
    } else {
      lbStatus[i]->SetText(Texts::Get("versus.pressJoin"));
      lbStatus[i]->color = Palette::Cream;
    }
  }
  std::string level = computerLevel >= 0 && director ? director->tuning.levels[static_cast<size_t>(computerLevel)].name
                                                     : Texts::Get("versus.off");
  if (lbComputers) lbComputers->SetText(Texts::Format("versus.computers", {level}));
  if (lbRounds) lbRounds->SetText(Texts::Format("versus.rounds", {std::to_string(roundsToWin)}));
  // Goes by the number of fighters alone, so with computers on the ready hint shows even before
  // anyone has joined.
  if (lbHint) lbHint->SetText(Fighters() >= 2 ? Texts::Get("versus.readyHint") : Texts::Get("versus.needTwo"));
}
