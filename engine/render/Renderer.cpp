/*
 * Keeps a process-wide list of live renderers, which each joins on construction and leaves on
 * destruction, and numbers them in creation order.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

namespace {
uint64_t gNextSequence = 0;
}

std::vector<Renderer*>& Renderer::Registry() {
  static std::vector<Renderer*> renderers;
  return renderers;
}

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

Renderer::Renderer() : sequence_(gNextSequence++) { Registry().push_back(this); }

Renderer::~Renderer() { std::erase(Registry(), this); }

}  // namespace engine
