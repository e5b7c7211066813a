/*
 * Builds the quit question with its two buttons and connects the answer to the app loop. Staying
 * just closes the dialog, while quitting goes through Confirm, which raises OnQuit; Create has
 * already subscribed the quit request to that event.
 */
#include "ui/QuitDialog.h"

#include "art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AppLoop.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/FocusScope.h"
#include "engine/widgets/Label.h"

QuitDialog* QuitDialog::Create(engine::UILayout& layout, engine::Transform* parent) {
  const int d = ScreenKit::kDialogDepth;
  ScreenKit::Screen s = ScreenKit::MakeScreen(layout, "Quit", parent, d);
  auto* ui = s.root->AddComponent<QuitDialog>();
  ui->Adopt(s);
  ScreenKit::Frame(layout, {0, 0}, {560, 300}, d + 1, s.body);
  ScreenKit::Text(layout, {"Question", "", {0, 60}, 42, Palette::Cream, engine::Label::Alignment::Center, d + 2, true, true, 500},
                  "quit.title", s.body);
  engine::Button* stay = ScreenKit::TextButton(layout, {"Stay", "bt_select", {-120, -60}, {210, 74}, "", 30, d + 2}, "quit.no",
                                               s.body);
  stay->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->Close(); });
  engine::Button* quit = ScreenKit::TextButton(layout, {"Quit", "bt", {120, -60}, {210, 74}, "", 30, d + 2}, "quit.yes", s.body);
  quit->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->Confirm(); });
  // Keys and gamepads start on the button that stays, so a hasty confirm does not end the game.
  s.scope->firstFocus = stay;
  ui->OnQuit.Subscribe([] { engine::AppLoop::RequestQuit(); });
  return ui;
}

void QuitDialog::Confirm() {
  // Hidden before the event goes out, so subscribers run after the dialog has been told to go.
  Hide();
  OnQuit.Raise();
}
