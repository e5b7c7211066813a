#pragma once

#include <string>

class Controller;
class ShowDamage;
namespace engine {
class Camera;
class Transform;
class UILayout;
}  // namespace engine

// Builds the player's touch controls and the floating damage numbers from the controls content:
// the movement pad bottom left, the jump and attack buttons bottom right, for thumbs on a
// 1280 x 720 screen. A bad file throws engine::ContentError naming the file and the field.
class PlayerControls {
 public:
  static constexpr const char* kFileName = "stickman/controls.json";

  // The controller's object holds the pad and the buttons; it starts hidden, as the director
  // shows it when a fight begins.
  static Controller* Build(engine::UILayout& layout, engine::Transform* uiRoot, const std::string& contentDir);
  static ShowDamage* BuildDamageDisplay(engine::UILayout& layout, engine::Transform* uiRoot, engine::Camera* camera,
                                        const std::string& contentDir);
  // The controller's own tuning (dead zone, aim, power-up durations), which Build gives its
  // controller; for stages and tests that make a controller without the screen's controls.
  static void Tune(Controller& controller, const std::string& contentDir);
};
