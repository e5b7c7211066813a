#pragma once

#include <string>
#include <vector>

#include "ui/MenuScreen.h"

namespace engine {
class Label;
class Transform;
class UILayout;
}  // namespace engine

// The options: sound and music switches, the language, screen shake, when the on-screen
// controls show, and restoring purchases. Every change is stored at once.
class OptionsUI : public MenuScreen {
 public:
  // How the on-screen pad and buttons show: after a touch (Auto), always, or never.
  enum class TouchControls { Auto = 0, Always = 1, Never = 2 };
  static constexpr const char* kScreenShakeKey = "ScreenShake";    // int 1/0, default 1
  static constexpr const char* kTouchControlsKey = "TouchControls";  // int TouchControls, default Auto
  static bool ScreenShake();
  static TouchControls TouchControlsMode();

  static OptionsUI* Create(engine::UILayout& layout, engine::Transform* parent);

  engine::Transform* soundTransform = nullptr;  // the switches' knobs: x 45 on, -45 off
  engine::Transform* musicTransform = nullptr;
  engine::Transform* shakeTransform = nullptr;
  engine::Label* lbLanguage = nullptr;
  engine::Label* lbControls = nullptr;
  std::vector<std::string> allLanguages;

  void ClickShow() { Open(); }
  void ClickHide() { Close(); }
  void SoundButton();
  void MusicButton();
  void ShakeButton();
  void NextLanguageButton();
  void NextControlsButton();
  void RestorePurchase();
  void Refresh() override;

  void Start() override;

 private:
  void checkShowSound();
  void checkShowMusic();
  void checkShowLanguage();
};
