/*
 * Builds the versus screens in code and fills them in when the director calls. Create makes the
 * whole tree once and leaves it hidden; Show resets it for a match and keeps the colours and
 * filled slots that the later texts are made from, so it must come first. The buttons call back
 * into the director, which changes the match and then calls here again to open or close panels.
 */
#include "versus/VersusHud.h"

#include <algorithm>
#include <string>

#include "art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/FocusScope.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UIAnchor.h"
#include "engine/widgets/UILayout.h"
#include "engine/widgets/UISprite.h"
#include "ui/ScreenKit.h"
#include "ui/Texts.h"

using engine::Color;
using engine::Vector2;

namespace {

// The slot bars along the top, left to right in slot order; reference-layout units.
constexpr float kSlotStep = 300;
// With the step of 300 the four slots stand at -450, -150, 150 and 450, evenly about the centre.
constexpr Vector2 kFirstSlot{-450, -46};  // from the top centre
constexpr Vector2 kBarSize{200, 22};
constexpr Vector2 kMarkAt{-140, 0};     // from the bar's centre
constexpr Vector2 kWinsAt{0, -30};
constexpr Vector2 kRoundAt{0, -104};
constexpr Vector2 kCentre{0, 60};
constexpr Vector2 kPanelSize{620, 360};
constexpr Vector2 kResultsSize{820, 560};
constexpr Vector2 kButtonSize{300, 84};
constexpr int kHudDepth = 3;
constexpr int kPanelDepth = ScreenKit::kDialogDepth;

// Makes an empty node that holds to a point of the screen; {0, 1} is the middle of the top edge,
// and children are placed relative to it.
engine::Transform* Anchored(engine::UILayout& layout, const char* name, Vector2 anchor, engine::Transform* parent) {
  engine::GameObject* go = layout.Node(name, {0, 0}, parent);
  go->AddComponent<engine::UIAnchor>()->anchor = anchor;
  return &go->transform;
}

engine::Label* Line(engine::UILayout& layout, const char* name, Vector2 at, float size, Color color, int depth,
                    engine::Transform* parent, float maxWidth = 0) {
  return layout.Text({name, "", at, size, color, engine::Label::Alignment::Center, depth, true, true, maxWidth}, parent);
}

// Wraps the text in the label's colour markup, so one line can carry several players' colours.
// Alpha is ignored and written as ff. Red 1, green 0.5 and blue 0 around P1 give [ff8000ff]P1[-]:
// 0.5 times 255 plus 0.5 is 128, hex 80. The clamp keeps the digit index in range for colours
// outside 0 to 1.
std::string Colored(const Color& c, const std::string& text) {
  auto hex = [](float v) {
    static const char* digits = "0123456789abcdef";
    int n = std::clamp(static_cast<int>(v * 255.0f + 0.5f), 0, 255);
    return std::string{digits[n / 16], digits[n % 16]};
  };
  std::string out = "[";
  out += hex(c.r);
  out += hex(c.g);
  out += hex(c.b);
  out += "ff]";
  out += text;
  out += "[-]";
  return out;
}

}  // namespace

// Slots count from 0 and marks from 1, so slot 0 reads P1. The director names its fighters and
// their controls with it too.
std::string VersusHud::Mark(int slot) {
  std::string mark = "P";
  mark += std::to_string(slot + 1);
  return mark;
}

// The handlers look up hud->director when clicked and test it, so the director can be set after
// this returns.
VersusHud* VersusHud::Create(engine::UILayout& layout, engine::Transform* uiRoot) {
  engine::GameObject* panel = layout.Node("Versus HUD", {0, 0}, uiRoot);
  auto* hud = panel->AddComponent<VersusHud>();
  hud->Panel = panel;
  engine::Transform* root = &panel->transform;

  hud->panelInplay = layout.Node("In-play", {0, 0}, root);
  engine::Transform* top = Anchored(layout, "Top", {0, 1}, &hud->panelInplay->transform);
  for (int i = 0; i < StickmanLayers::kSlots; ++i) {
    size_t s = static_cast<size_t>(i);
    engine::GameObject* group =
        layout.Node("Slot " + Mark(i), {kFirstSlot.x + kSlotStep * static_cast<float>(i), kFirstSlot.y}, top);
    hud->slotGroup[s] = group;
    engine::Transform* g = &group->transform;
    layout.Sprite({"Bar back", "bar_bg", {0, 0}, kBarSize, kHudDepth, Color::White(), 6}, g);
    hud->healthBar[s] = layout.Sprite({"Bar", "bar_fill", {0, 0}, kBarSize, kHudDepth + 1}, g);
    // Filled makes the bar follow fillAmount, which ShowHealth sets.
    hud->healthBar[s]->type = engine::UISprite::Type::Filled;
    hud->slotMark[s] = Line(layout, "Mark", kMarkAt, 32, Color::White(), kHudDepth + 2, g);
    hud->slotMark[s]->SetText(Mark(i));
    hud->slotWins[s] = Line(layout, "Wins", kWinsAt, 22, Palette::Cream, kHudDepth + 2, g, kSlotStep - 20);
  }
  hud->lbRound = Line(layout, "Round", kRoundAt, 28, Palette::Cream, kHudDepth + 2, top);
  // Hangs from the root and not from the in-play panel, so hiding that panel leaves it up; it has
  // to be emptied with Announce.
  hud->lbCentre = Line(layout, "Centre text", kCentre, 96, Palette::Gold, 10, root, 1180);

  hud->panelBanner = layout.Node("Banner", {0, 0}, root);
  engine::Transform* banner = &hud->panelBanner->transform;
  layout.Sprite({"Banner back", "panel_dark", {0, 40}, {1000, 220}, 20, Color::White(), 24}, banner);
  hud->lbBanner = Line(layout, "Round winner", {0, 80}, 64, Palette::Gold, 21, banner, 940);
  hud->lbBannerScore = Line(layout, "Score", {0, -10}, 34, Palette::Cream, 21, banner, 940);

  auto button = [&](const char* name, Vector2 at, const char* key, engine::Transform* parent) {
    return ScreenKit::TextButton(layout, {name, "bt", at, kButtonSize, "", 30, kPanelDepth + 2}, key, parent);
  };
  // Each dialog gets a focus scope with the same priority. That works because the dialogs are
  // shown one at a time.
  auto dialog = [&](const char* name, Vector2 size) {
    engine::GameObject* go = layout.Node(name, {0, 0}, root);
    layout.Sprite({"Back", "panel_dark", {0, 0}, size, kPanelDepth, Color::White(), 24}, &go->transform);
    auto* scope = go->AddComponent<engine::FocusScope>();
    scope->priority = kPanelDepth;
    return go;
  };

  hud->panelPause = dialog("Pause", kPanelSize);
  engine::Transform* pause = &hud->panelPause->transform;
  hud->lbPausedBy = Line(layout, "Paused by", {0, 110}, 52, Palette::Cream, kPanelDepth + 1, pause, 580);
  hud->btResume = button("Resume", {0, 0}, "hud.resume", pause);
  hud->btResume->onClick.Subscribe([hud](const engine::TouchEvent&) {
    if (hud->director) hud->director->Resume();
  });
  engine::Button* quit = button("Menu", {0, -110}, "versus.menu", pause);
  quit->onClick.Subscribe([hud](const engine::TouchEvent&) {
    if (hud->director) hud->director->ToMenu();
  });
  // No back here: every device's own pause button resumes, and Escape is the left half's.

  hud->panelReconnect = dialog("Reconnect", kPanelSize);
  engine::Transform* reconnect = &hud->panelReconnect->transform;
  hud->lbReconnect = Line(layout, "Reconnect", {0, 110}, 40, Palette::Cream, kPanelDepth + 1, reconnect, 580);
  // The way on when no pad comes back: Resume is refused while the slot waits, so this dialog
  // offers the computer instead.
  hud->btContinue = button("Computer", {0, 0}, "versus.continueComputer", reconnect);
  hud->btContinue->onClick.Subscribe([hud](const engine::TouchEvent&) {
    if (hud->director) hud->director->ContinueWithComputer();
  });
  engine::Button* leave = button("Menu", {0, -110}, "versus.menu", reconnect);
  leave->onClick.Subscribe([hud](const engine::TouchEvent&) {
    if (hud->director) hud->director->ToMenu();
  });

  hud->panelResults = dialog("Results", kResultsSize);
  engine::Transform* results = &hud->panelResults->transform;
  hud->lbWinner = Line(layout, "Winner", {0, 200}, 64, Palette::Gold, kPanelDepth + 1, results, 780);
  ScreenKit::Text(layout, {"Heading", "", {0, 120}, 26, Palette::Cream, engine::Label::Alignment::Center, kPanelDepth + 1,
                           true, true, 780},
                  "versus.resultsHeading", results);
  // The rows stand at 70, 14, -42 and -98; the buttons, 84 high around -200, begin at -158, so
  // four rows fit above them.
  for (int i = 0; i < StickmanLayers::kSlots; ++i) {
    hud->resultLine[static_cast<size_t>(i)] =
        Line(layout, "Line", {0, 70 - 56 * static_cast<float>(i)}, 34, Color::White(), kPanelDepth + 1, results, 780);
  }
  hud->btRematch = button("Rematch", {-170, -200}, "versus.rematch", results);
  hud->btRematch->onClick.Subscribe([hud](const engine::TouchEvent&) {
    if (hud->director) hud->director->Rematch();
  });
  hud->btMenu = button("Menu", {170, -200}, "versus.menu", results);
  hud->btMenu->onClick.Subscribe([hud](const engine::TouchEvent&) {
    if (hud->director) hud->director->ToMenu();
  });
  // Here back leaves for the menu, as the Menu button does, and Rematch has the focus first.
  auto* resultsScope = hud->panelResults->GetComponent<engine::FocusScope>();
  resultsScope->firstFocus = hud->btRematch;
  resultsScope->onBack.Subscribe([hud] {
    if (hud->director) hud->director->ToMenu();
  });

  // The panels are switched off one by one as well as the whole, so switching the root on in a
  // match does not bring a dialog up with it.
  for (engine::GameObject* p : {hud->panelBanner, hud->panelPause, hud->panelReconnect, hud->panelResults}) p->SetActive(false);
  panel->SetActive(false);
  return hud;
}

// Also runs for a rematch started from the results, so it closes any dialog still open, refills
// the bars and brings back the in-play panel. The win counts are left to ShowRound.
void VersusHud::Show(const VersusDirector::Setup& setup, const std::array<Color, StickmanLayers::kSlots>& colors) {
  colors_ = colors;
  for (size_t i = 0; i < slotGroup.size(); ++i) {
    present_[i] = setup.slots[i].has_value();
    slotGroup[i]->SetActive(present_[i]);
    healthBar[i]->color = colors[i];
    healthBar[i]->fillAmount = 1.0f;
    slotMark[i]->color = colors[i];
  }
  Announce("");
  for (engine::GameObject* p : {panelBanner, panelPause, panelReconnect, panelResults}) p->SetActive(false);
  panelInplay->SetActive(true);
  GameUI::Show();
}

// Writes the empty slots' labels as well; their groups are switched off, so nothing of it shows.
void VersusHud::ShowWins(const VersusScore& score) {
  for (size_t i = 0; i < slotWins.size(); ++i) {
    slotWins[i]->SetText(Texts::Format("versus.wins", {std::to_string(score.RoundWins(static_cast<int>(i))),
                                                       std::to_string(score.RoundsToWin())}));
  }
}

void VersusHud::ShowRound(int round, const VersusScore& score) {
  lbRound->SetText(Texts::Format("versus.round", {std::to_string(round)}));
  ShowWins(score);
}

void VersusHud::Announce(const std::string& text) { lbCentre->SetText(text); }

// The clamp keeps the fill within the bar when health is below zero or above its maximum.
void VersusHud::ShowHealth(int slot, float share) {
  healthBar[static_cast<size_t>(slot)]->fillAmount = std::clamp(share, 0.0f, 1.0f);
}

// Joins mark and round wins of the filled slots. With slots 0 and 2 filled and 2 to 1 wins it
// reads "P1 2   P3 1", with the marks coloured; the gap goes in before each entry but the first.
std::string VersusHud::ScoreLine(const VersusScore& score) const {
  std::string line;
  for (int i = 0; i < StickmanLayers::kSlots; ++i) {
    if (!present_[static_cast<size_t>(i)]) continue;
    if (!line.empty()) line += "   ";
    line += Colored(colors_[static_cast<size_t>(i)], Mark(i)) + " " + std::to_string(score.RoundWins(i));
  }
  return line;
}

void VersusHud::ShowBanner(int winner, const VersusScore& score, const VersusDirector::Setup&) {
  // The score already holds the round just ended, so the top row and the banner agree.
  ShowWins(score);
  Announce("");
  // A draw is split off first, because the winner is used as an index into the colours.
  lbBanner->SetText(winner == VersusScore::kNoWinner
                        ? Texts::Get("versus.draw")
                        : Texts::Format("versus.roundWin", {Colored(colors_[static_cast<size_t>(winner)], Mark(winner))}));
  lbBannerScore->SetText(ScoreLine(score));
  panelBanner->SetActive(true);
}

void VersusHud::HideBanner() { panelBanner->SetActive(false); }

// This and ShowReconnect each close the other's panel, so the director can switch from one to the
// other without HidePause in between. A slot below zero means no player asked, and the text then
// names nobody.
void VersusHud::ShowPause(int bySlot) {
  panelReconnect->SetActive(false);
  lbPausedBy->SetText(bySlot >= 0 ? Texts::Format("versus.pausedBy", {Mark(bySlot)}) : Texts::Get("hud.paused"));
  panelPause->SetActive(true);
}

void VersusHud::ShowReconnect(int slot) {
  panelPause->SetActive(false);
  lbReconnect->SetText(Texts::Format("versus.reconnect", {Mark(slot)}));
  panelReconnect->SetActive(true);
}

void VersusHud::HidePause() {
  panelPause->SetActive(false);
  panelReconnect->SetActive(false);
}

// Takes the setup anew and does not rely on the one from Show, since a slot may have gone over to
// the computer during the match and is marked as such here.
void VersusHud::ShowResults(const VersusScore& score, const VersusDirector::Setup& setup) {
  HidePause();
  panelBanner->SetActive(false);
  panelInplay->SetActive(false);
  int winner = score.Winner();
  lbWinner->SetText(Texts::Format("versus.matchWin", {Colored(colors_[static_cast<size_t>(std::max(winner, 0))], Mark(winner))}));
  for (size_t i = 0; i < resultLine.size(); ++i) {
    int s = static_cast<int>(i);
    // Rows belong to slots and do not close up: with slot 1 empty, slot 2 keeps the third row, at
    // -42.
    resultLine[i]->gameObject->SetActive(setup.slots[i].has_value());
    if (!setup.slots[i]) continue;
    std::string who = Colored(colors_[i], Mark(s));
    if (setup.slots[i]->computer) who += " (" + Texts::Get("versus.computer") + ")";
    resultLine[i]->SetText(who + "   " + Texts::Format("versus.statLine", {std::to_string(score.RoundWins(s)),
                                                                          std::to_string(score.Kills(s)),
                                                                          std::to_string(score.Falls(s))}));
  }
  panelResults->SetActive(true);
}
