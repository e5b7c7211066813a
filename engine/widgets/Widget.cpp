/*
 * Places a widget in its UIRoot's reference units, or in world units when it has no root, and
 * mixes the colour it draws with.
 */
#include "engine/widgets/Widget.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/widgets/UIRoot.h"

namespace engine {

UIRoot* Widget::Root() const { return gameObject->GetComponentInParent<UIRoot>(); }

Widget::Rect Widget::RootRect() const {
  Vector3 pos = transform->Position();
  Vector3 scale = transform->LossyScale();
  if (UIRoot* root = Root()) {
    pos = root->transform->InverseTransformPoint(pos);
    Vector3 rs = root->transform->LossyScale();
    scale = Vector3(scale.x / rs.x, scale.y / rs.y, 1.0f);
  }
  // A mirrored object has a negative scale; the absolute value keeps the extent positive, which
  // Rect::Contains relies on.
  float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
  return {pos.x - pivot.x * w, pos.y - pivot.y * h, w, h};
}

SDL_Color Widget::Final(const Color& own, const DrawArgs& args) {
  Color c = own * args.tint;
  // Replaces the product's alpha, so the alpha of a tint has no effect.
  c.a = own.a * args.alpha;
  return Canvas::ToSdl(c);
}

}  // namespace engine
