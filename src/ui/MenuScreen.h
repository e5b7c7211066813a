#pragma once

#include "engine/core/Event.h"
#include "ui/GameUI.h"
#include "ui/ScreenKit.h"

namespace engine {
class FocusScope;
class TweenScale;
}  // namespace engine

// A screen over the main menu: it opens with a pop, takes the keys while it is the top one,
// closes on Back, and tells the director when it has closed so that the menu comes back.
class MenuScreen : public GameUI {
 public:
  engine::FocusScope* scope = nullptr;
  engine::TweenScale* tweener = nullptr;  // the opening
  // Raised after the screen has closed by the player's hand.
  engine::Event<> OnClosed;

  bool IsOpen() const { return Panel && Panel->ActiveSelf(); }
  // Shows the panel and plays the opening from its start.
  void Open();
  // Hides the panel and hands back to the menu.
  void Close();
  // Hides the panel without handing back (the menu is leaving for a match).
  void Dismiss() { Hide(); }
  // Shows every text again in the current language.
  virtual void Refresh() {}

  // Takes the screen's root, focus scope and opening from what ScreenKit built.
  void Adopt(const ScreenKit::Screen& screen);

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken languageToken_, backToken_;
};
