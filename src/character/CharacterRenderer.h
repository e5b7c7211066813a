#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

// Draws a stickman in its slot colour and fades the white hit flash back to it.
class CharacterRenderer : public engine::Behaviour {
 public:
  engine::Color baseColor = engine::Color::White();
  std::vector<engine::LineRenderer*> lines;  // scene; the limb lines
  engine::SpriteRenderer* headRend = nullptr;  // scene
  // Drawn upright over the head and its costume, in its own colours: a flash or a slot colour
  // never paints it.
  engine::SpriteRenderer* markRend = nullptr;  // scene
  std::vector<std::string> slotMarks;          // content; sprite by slot
  float lerping = 0.0f;  // seconds of flash left
  engine::Color hitColor;  // content
  float hitTime = 0.0f;    // content; seconds the flash takes to fade
  float hitBlend = 1.0f;   // content; share of hitColor at the flash's height
  engine::Color deadColor;      // content; the dead are drawn faded towards it,
  float deadBlend = 0.0f;       // content; by this share,
  float deadMarkAlpha = 1.0f;   // content; with their slot mark this opaque
  bool dead = false;

  static constexpr const char* kSortingLayer = "Default";
  static constexpr int kSortingOrder = 1;

  // Paints every line and the head in `c`; with `init` it also becomes the base colour.
  void SetColor(const engine::Color& c, bool init);
  void FlashColorOnHit();
  // Dead or alive again: the colour it rests at and the slot mark's opacity follow.
  void SetDead(bool isDead);
  // The colour it shows when no flash runs: its base colour, faded while dead.
  engine::Color RestColor() const;
  // Wears the mark of match slot `slot` (0: the player); a slot past the content's list wears none.
  void SetSlotMark(int slot);

  void Update() override;
};
