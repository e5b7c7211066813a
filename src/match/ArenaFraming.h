#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "match/Map.h"

namespace engine {
class Camera;
}
class CameraRestSpring;

// Frames the arena being fought in: the camera's rest point and size put every place a fighter
// can stand between the HUD's bars along the top and the thumb controls along the bottom, at
// whatever size and shape the screen has. The camera never comes closer than its content size,
// and moves back only as far as an arena needs, so fighters keep their size where they can.
class ArenaFraming : public engine::Behaviour {
 public:
  engine::Camera* camera = nullptr;  // scene
  CameraRestSpring* rest = nullptr;  // scene; the camera body's rest point
  engine::Vector3 homePosition;      // content: where the camera rests with no arena (the menu)
  float homeSize = 0.0f;             // content: its orthographic size there, and the least it takes
  float fighterHeight = 0.0f;        // content: world units a standing fighter takes above its feet
  float margin = 0.0f;               // content: world units kept free around the playfield
  float hudBottom = 0.0f;            // reference units the HUD takes from the screen's bottom edge
  float hudTop = 0.0f;               // and from its top edge
  // Behind the menu the fighters keep under its title and level label: reference units above
  // the screen's centre (where the menu is laid out) that the playfield stays below.
  float menuTop = 0.0f;

  struct View {
    engine::Vector3 position;
    float size = 0.0f;  // orthographic: half the view's height in world units
  };
  View ViewFor(int screenWidth, int screenHeight) const;
  // The arena now fought in; null for none (the menu).
  void Show(const Map* map);
  // The demo arena behind the menu: framed like a match, but under the menu's title.
  void ShowBehindMenu(const Map* map);

  void LateUpdate() override;

 private:
  std::optional<Map::Playfield> playfield_;
  bool behindMenu_ = false;
};
