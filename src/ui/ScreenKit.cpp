/*
 * Stateless helpers that assemble menu screens from layout pieces. A caller starts with MakeScreen
 * and puts its widgets under the returned body, so they pop in together while the veil behind them
 * stays still. Labels made by key pass through Localize, which attaches the component that keeps
 * their text in the current language. The remaining helpers break long texts and size sprites to a
 * box.
 */
#include "ui/ScreenKit.h"

#include <algorithm>
#include <cmath>

#include "art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/FocusScope.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenScale.h"
#include "engine/widgets/UISprite.h"
#include "ui/LocalizedLabel.h"
#include "ui/Texts.h"

namespace ScreenKit {

namespace {
constexpr const char* kSoftHyphen = "\xC2\xAD";  // U+00AD in UTF-8
// Wide enough to cover the screen at every shape the UI is scaled to.
constexpr engine::Vector2 kVeilSize{4000, 4000};
const engine::Color kVeil{0.02f, 0.03f, 0.06f, 0.62f};
}  // namespace

Screen MakeScreen(engine::UILayout& layout, const std::string& name, engine::Transform* parent, int depth) {
  Screen s;
  s.root = layout.Node(name, {0, 0}, parent);
  s.scope = s.root->AddComponent<engine::FocusScope>();
  s.scope->priority = depth;
  engine::UISprite* veil = layout.Sprite({"Veil", "white", {0, 0}, kVeilSize, depth, kVeil}, &s.root->transform);
  // The veil takes the touches meant for what is behind it.
  veil->SetColliderEnabled(true);
  // A node apart from the veil, so the scaling below never shrinks the veil and bares the screen's
  // edges.
  s.body = &layout.Node("Body", {0, 0}, &s.root->transform)->transform;
  s.pop = s.body->gameObject->AddComponent<engine::TweenScale>();
  s.pop->from = {0.85f, 0.85f, 1};
  s.pop->to = {1, 1, 1};
  s.pop->duration = 0.22f;
  // Lets the pop run while game time is stopped.
  s.pop->ignoreTimeScale = true;
  // Rises past the end value to 1.06 at 0.7 of the way, then settles at exactly 1.
  s.pop->curve = engine::Curve({{0, 0, 0, 2.4f}, {0.7f, 1.06f, 0, 0}, {1, 1, 0, 0}});
  s.root->SetActive(false);
  return s;
}

engine::UISprite* Frame(engine::UILayout& layout, engine::Vector2 at, engine::Vector2 size, int depth,
                        engine::Transform* parent, const char* sprite) {
  return layout.Sprite({"Frame", sprite, at, size, depth, engine::Color::White(), 24}, parent);
}

void Localize(engine::Label* label, const std::string& key) {
  if (!label) return;
  auto* l = label->gameObject->AddComponent<LocalizedLabel>();
  // The key must be set before Apply, which looks the text up. Call this once per label, as each
  // call adds another component.
  l->key = key;
  l->Apply();
  label->Measure();
}

engine::Label* Text(engine::UILayout& layout, engine::UILayout::LabelLayout label, const std::string& key,
                    engine::Transform* parent) {
  label.text = Texts::Get(key);
  engine::Label* l = layout.Text(label, parent);
  Localize(l, key);
  return l;
}

engine::Button* TextButton(engine::UILayout& layout, engine::UILayout::ButtonLayout button, const std::string& key,
                           engine::Transform* parent) {
  button.text = key.empty() ? "" : Texts::Get(key);
  engine::Button* b = layout.MakeButton(button, parent);
  if (!key.empty()) {
    // The width limit goes on before Localize, which measures the label.
    engine::Label* label = ButtonLabel(b);
    // A little room on either side, so a long translation never touches the face's edge.
    if (label) label->maxWidth = button.size.x * 0.84f;
    Localize(label, key);
  }
  return b;
}

engine::Label* ButtonLabel(engine::Button* button) {
  if (!button) return nullptr;
  // Relies on the child being named "Label"; a button without one gives null.
  engine::Transform* t = button->transform->Find("Label");
  return t ? t->gameObject->GetComponent<engine::Label>() : nullptr;
}

std::string TwoLines(const std::string& text, size_t perLine) {
  // Lengths are in bytes, so an accented letter in UTF-8 counts as two or more. A text that
  // already has a line break is left alone.
  if (text.size() <= perLine || text.find('\n') != std::string::npos) return text;
  size_t middle = text.size() / 2, best = std::string::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ' ') continue;
    // Keeps the space closest to the middle, the earlier one on a tie. "Buy more coins now" has 18
    // bytes and middle 9; of the spaces at 3, 8 and 14, the one at 8 wins.
    if (best == std::string::npos || (i > middle ? i - middle : middle - i) < (best > middle ? best - middle : middle - best))
      best = i;
  }
  if (best == std::string::npos) {
    // One long word: after its hyphen, if it has one ("Lance-grenades"), or at the soft hyphen
    // its language marks ("Franco\u00adtirador"), which shows as a hyphen there.
    size_t hyphen = text.find('-');
    // A hyphen at the very end is passed over, as it would leave the second line empty.
    if (hyphen != std::string::npos && hyphen + 1 < text.size()) return text.substr(0, hyphen + 1) + "\n" + text.substr(hyphen + 1);
    size_t soft = text.find(kSoftHyphen);
    if (soft == std::string::npos || soft + 2 >= text.size()) return text;
    // Drops the two bytes of the soft hyphen and writes a visible one before the break.
    return text.substr(0, soft) + "-\n" + text.substr(soft + 2);
  }
  std::string out = text;
  out[best] = '\n';
  return out;
}

void FitSprite(engine::UISprite* sprite, engine::Vector2 box, float scale) {
  if (!sprite) return;
  sprite->MakePixelPerfect();
  engine::Vector2 natural = sprite->size;
  // Without a natural size the shape is unknown and the division below would be by zero, so the
  // sprite fills the box.
  if (natural.x <= 0 || natural.y <= 0) {
    sprite->size = box;
    return;
  }
  // The tightest limit wins: 200 x 100 in a 120 x 120 box at scale 1 gives min(1, 0.6, 1.2) = 0.6,
  // so 120 x 60.
  float k = std::min({scale, box.x / natural.x, box.y / natural.y});
  sprite->size = {natural.x * k, natural.y * k};
}

}  // namespace ScreenKit
