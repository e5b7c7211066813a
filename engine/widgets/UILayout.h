#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/widgets/Label.h"

namespace engine {

class Button;
class GameObject;
class Scene;
class Transform;
class UISprite;

// Builds screens in code from plain descriptions, so a screen's numbers live in a table of
// descriptions rather than in its logic. Sizes of zero mean the sprite's natural size.
class UILayout {
 public:
  struct SpriteLayout {
    std::string name;
    std::string sprite;
    Vector2 position;
    Vector2 size;
    int depth = 0;
    Color color = Color::White();
    float border = 0.0f;  // atlas pixels; non-zero makes a sliced sprite
  };
  struct LabelLayout {
    std::string name;
    std::string text;
    Vector2 position;
    float fontSize = 28.0f;
    Color color = Color::White();
    Label::Alignment alignment = Label::Alignment::Center;
    int depth = 0;
    bool bold = false;
    bool shadow = false;
    float maxWidth = 0.0f;
  };
  struct ButtonLayout {
    std::string name;
    std::string sprite;
    Vector2 position;
    Vector2 size;
    std::string text;
    float fontSize = 30.0f;
    int depth = 0;
    Color color = Color::White();
    Color textColor = Color::White();
    float border = 0.0f;
  };

  explicit UILayout(Scene& scene) : scene_(scene) {}

  GameObject* Node(const std::string& name, Vector2 position, Transform* parent);
  UISprite* Sprite(const SpriteLayout& layout, Transform* parent);
  Label* Text(const LabelLayout& layout, Transform* parent);
  // A sprite face, the button over it and a centred bold label as a child named "Label".
  Button* MakeButton(const ButtonLayout& layout, Transform* parent);

 private:
  Scene& scene_;
};

}  // namespace engine
