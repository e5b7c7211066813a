#pragma once

#include <string>

#include "engine/widgets/Widget.h"

namespace engine {

class Atlas;
struct AtlasSprite;

// An atlas sprite in the UI. Simple sprites stretch to `size`; sliced ones keep their corners
// (`border`, atlas pixels drawn at one reference unit each) and stretch the middle; filled ones
// show `fillAmount` of the picture, from the left (horizontal) or clockwise from the top
// (radial), for bars and cooldowns.
class UISprite : public Widget {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Radial360 };

  std::string spriteName;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;  // 0..1
  float border = 0.0f;      // atlas pixels, for sliced sprites

  // Sets the size to the sprite's size in the atlas (one reference unit per atlas pixel).
  void MakePixelPerfect();
  void Draw(const DrawArgs& args) override;

 private:
  void DrawSliced(const DrawArgs& args, Atlas& atlas, const AtlasSprite& s);
  void DrawHorizontal(const DrawArgs& args, Atlas& atlas, const AtlasSprite& s);
  void DrawRadial(const DrawArgs& args, Atlas& atlas, const AtlasSprite& s);
};

}  // namespace engine
