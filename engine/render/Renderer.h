#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/RenderContext.h"

namespace engine {

// Base of everything drawn in the world. Renderers of active, enabled objects are drawn by the
// render system in sorting-layer, then sorting-order, then creation order.
class Renderer : public Behaviour {
 public:
  Renderer();
  ~Renderer() override;

  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  virtual void Draw(const RenderContext& context) = 0;

  uint64_t Sequence() const { return sequence_; }
  static const std::vector<Renderer*>& All();

 private:
  static std::vector<Renderer*>& Registry();
  uint64_t sequence_;
};

}  // namespace engine
