/*
 * Gives the menu's screens their shared opening, closing and language handling; only Close raises
 * OnClosed, and texts are refreshed on each opening.
 */
#include "ui/MenuScreen.h"

#include "engine/widgets/FocusScope.h"
#include "engine/widgets/TweenScale.h"
#include "progression/PersistenData.h"

void MenuScreen::Adopt(const ScreenKit::Screen& screen) {
  Panel = screen.root;
  scope = screen.scope;
  tweener = screen.pop;
  backToken_ = scope->onBack.Subscribe([this] { Close(); });
}

void MenuScreen::Open() {
  Show();
  Refresh();
  if (tweener) {
    tweener->ResetToBeginning();
    tweener->PlayForward();
  }
}

// Closing a screen that is not open does nothing, so OnClosed is raised once per closing.
void MenuScreen::Close() {
  if (!IsOpen()) return;
  Hide();
  OnClosed.Raise();
}

void MenuScreen::OnEnable() {
  languageToken_ = PersistenData::OnLanguageChange.Subscribe([this](int) { Refresh(); });
}

void MenuScreen::OnDisable() { PersistenData::OnLanguageChange.Unsubscribe(languageToken_); }
