/*
 * Creates scene objects and fills in their widgets from layout descriptions. Sprite and Text each
 * start from Node, and MakeButton combines them: a sprite, a button on the same object and, if
 * there is text, a child label.
 */
#include "engine/widgets/UILayout.h"

#include "engine/core/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/UISprite.h"

namespace engine {

GameObject* UILayout::Node(const std::string& name, Vector2 position, Transform* parent) {
  GameObject* go = scene_.CreateObject(name, parent);
  go->transform.SetLocalPosition(Vector3(position.x, position.y, 0.0f));
  return go;
}

UISprite* UILayout::Sprite(const SpriteLayout& layout, Transform* parent) {
  GameObject* go = Node(layout.name, layout.position, parent);
  auto* s = go->AddComponent<UISprite>();
  s->spriteName = layout.sprite;
  s->depth = layout.depth;
  s->color = layout.color;
  if (layout.border > 0.0f) {
    s->type = UISprite::Type::Sliced;
    s->border = layout.border;
  }
  // Both axes must be positive for the given size to count; otherwise the sprite sizes itself,
  // which is why spriteName is set earlier.
  if (layout.size.x > 0.0f && layout.size.y > 0.0f) {
    s->size = layout.size;
  } else {
    s->MakePixelPerfect();
  }
  return s;
}

Label* UILayout::Text(const LabelLayout& layout, Transform* parent) {
  GameObject* go = Node(layout.name, layout.position, parent);
  auto* l = go->AddComponent<Label>();
  l->text = layout.text;
  l->fontSize = layout.fontSize;
  l->color = layout.color;
  l->alignment = layout.alignment;
  // The pivot follows the alignment, so the position marks the left end of left-aligned text and
  // the right end of right-aligned text.
  if (layout.alignment == Label::Alignment::Left) l->pivot = Vector2(0.0f, 0.5f);
  if (layout.alignment == Label::Alignment::Right) l->pivot = Vector2(1.0f, 0.5f);
  l->depth = layout.depth;
  l->bold = layout.bold;
  l->shadow = layout.shadow;
  l->maxWidth = layout.maxWidth;
  // Comes after the text, font size, weight and width limit, since the layout depends on them.
  l->Measure();
  return l;
}

Button* UILayout::MakeButton(const ButtonLayout& layout, Transform* parent) {
  UISprite* face = Sprite({layout.name, layout.sprite, layout.position, layout.size, layout.depth, layout.color, layout.border},
                          parent);
  auto* button = face->gameObject->AddComponent<Button>();
  // Taken from the face rather than the description, whose size may be zero for the natural size.
  button->size = face->size;
  button->depth = layout.depth;
  if (!layout.text.empty()) {
    // One depth above the face, so it draws on top. A face 200 wide limits the text to 180; a face
    // without width passes 0, meaning no limit.
    Text({"Label", layout.text, Vector2::Zero(), layout.fontSize, layout.textColor, Label::Alignment::Center,
          layout.depth + 1, true, false, face->size.x > 0.0f ? face->size.x * 0.9f : 0.0f},
         &face->gameObject->transform);
  }
  return button;
}

}  // namespace engine
