#include "match/ArenaFraming.h"

#include <algorithm>

#include "character/CameraRestSpring.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/widgets/UIRoot.h"

namespace {
// The least share of the screen's height left to the fighters, should a HUD ever take more.
constexpr float kLeastFreeShare = 0.2f;
}  // namespace

ArenaFraming::View ArenaFraming::ViewFor(int screenWidth, int screenHeight) const {
  if (!playfield_ || screenWidth <= 0 || screenHeight <= 0) return {homePosition, homeSize};
  const float h = static_cast<float>(screenHeight);
  const float aspect = static_cast<float>(screenWidth) / h;
  const float pixels = engine::UIRoot::ScaleFor(screenWidth, screenHeight);  // per reference unit
  const float freeBottom = hudBottom * pixels / h;
  const float top = behindMenu_ ? 0.5f + menuTop * pixels / h : 1.0f - hudTop * pixels / h;
  const float freeTop = std::max(top, freeBottom + kLeastFreeShare);
  const Map::Playfield& f = *playfield_;
  const float low = f.lowest - margin, high = f.highest + fighterHeight + margin;
  const float nearZ = f.nearZ - margin, farZ = f.farZ + margin;
  View v;
  v.size = std::max({homeSize, (high - low) / (2.0f * (freeTop - freeBottom)), (farZ - nearZ) / (2.0f * aspect)});
  // The playfield's middle on the free band's middle: a screen height is 2 × size world units.
  const float bandMiddle = (freeBottom + freeTop) * 0.5f;
  v.position = {homePosition.x, (low + high) * 0.5f - (bandMiddle - 0.5f) * 2.0f * v.size, (nearZ + farZ) * 0.5f};
  return v;
}

void ArenaFraming::Show(const Map* map) {
  playfield_.reset();
  behindMenu_ = false;
  if (map) playfield_ = map->playfield;
}

void ArenaFraming::ShowBehindMenu(const Map* map) {
  Show(map);
  behindMenu_ = map != nullptr;
}

void ArenaFraming::LateUpdate() {
  View v = ViewFor(engine::Screen::Width(), engine::Screen::Height());
  if (camera) camera->orthographicSize = v.size;
  if (rest) rest->restPosition = v.position;
}
