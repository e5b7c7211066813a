#pragma once

#include <string>

#include "engine/widgets/UILayout.h"

namespace engine {
class Button;
class FocusScope;
class GameObject;
class Label;
class Transform;
class TweenScale;
class UISprite;
}  // namespace engine

// The pieces every menu screen is built from, so they look and behave as one: a veil over what
// is behind, a framed panel, texts by key in the current language, buttons that name what they
// do, and the screen's focus scope for keys and gamepads.
namespace ScreenKit {

// Depths: the menu under the screens, the screens under the dialogs, all under the coin counter
// (40) and the advertisement and store overlays.
constexpr int kMenuDepth = 2;
constexpr int kScreenDepth = 10;
constexpr int kDialogDepth = 30;

// A hidden screen root holding a veil over the whole screen at `depth`, with its focus scope
// (priority `depth`) and an opening pop.
struct Screen {
  engine::GameObject* root = nullptr;
  engine::FocusScope* scope = nullptr;
  engine::TweenScale* pop = nullptr;  // on `body`
  engine::Transform* body = nullptr;  // what pops in: the panel and everything on it
};
Screen MakeScreen(engine::UILayout& layout, const std::string& name, engine::Transform* parent, int depth);

// A framed panel sprite.
engine::UISprite* Frame(engine::UILayout& layout, engine::Vector2 at, engine::Vector2 size, int depth,
                        engine::Transform* parent, const char* sprite = "panel_dark");
// A label showing the text for `key` in the current language; `layout.text` is ignored.
engine::Label* Text(engine::UILayout& layout, engine::UILayout::LabelLayout label, const std::string& key,
                    engine::Transform* parent);
// A button whose label shows the text for `key` (none when empty), fitted inside its face.
engine::Button* TextButton(engine::UILayout& layout, engine::UILayout::ButtonLayout button, const std::string& key,
                           engine::Transform* parent);
// The label a button made by TextButton or UILayout::MakeButton carries, or null.
engine::Label* ButtonLabel(engine::Button* button);
// Makes `label` follow the language: the text for `key`, now and on every change.
void Localize(engine::Label* label, const std::string& key);
// `text` broken at the space nearest its middle when it is longer than `perLine` characters
// (after a hyphen when it has no space, or at a soft hyphen, U+00AD, drawn as "-").
std::string TwoLines(const std::string& text, size_t perLine);
// Fits a sprite's natural size into a box, keeping its shape, never larger than `scale` × natural.
void FitSprite(engine::UISprite* sprite, engine::Vector2 box, float scale);

}  // namespace ScreenKit
