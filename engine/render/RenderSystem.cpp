/*
 * Draws one frame in a fixed order and recovers when the render device loses its textures. Render
 * runs each frame and passes to DrawFrame unless per-frame drawing is off; DrawFrame clears the
 * canvas, paints the background, the sorted world renderers and then the overlays, and flushes the
 * batch. The canvas exists only while a target with a renderer is set, and drawing without one
 * does nothing. An SDL event watch only raises an atomic flag, which the next DrawFrame turns into
 * a texture rebuild.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderOverlay.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Texture.h"

namespace engine {

// The target starts null so that SetTarget sees a change and builds the canvas; a null argument
// returns early there and leaves no canvas.
RenderSystem::RenderSystem(RenderTarget* target) : target_(nullptr) {
  current_ = this;
  SetTarget(target);
  SDL_AddEventWatch(&RenderSystem::WatchEvents, this);
}

RenderSystem::~RenderSystem() {
  SDL_DelEventWatch(&RenderSystem::WatchEvents, this);
  text_.Clear();
  if (current_ == this) current_ = nullptr;
}

void RenderSystem::SetTarget(RenderTarget* target) {
  if (target == target_) return;
  text_.Clear();
  canvas_.reset();
  target_ = target;
  if (target_ && target_->Renderer()) {
    canvas_ = std::make_unique<Canvas>(target_->Renderer());
    Screen::SetSize(target_->PixelWidth(), target_->PixelHeight());
  }
}

void RenderSystem::AddOverlay(RenderOverlay* overlay) {
  if (std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end()) overlays_.push_back(overlay);
}

void RenderSystem::RemoveOverlay(RenderOverlay* overlay) { std::erase(overlays_, overlay); }

void RenderSystem::Render() {
  // The screen size follows the target even when drawing is switched off.
  if (target_) Screen::SetSize(target_->PixelWidth(), target_->PixelHeight());
  if (drawEveryFrame_) DrawFrame();
}

bool RenderSystem::FrameIsDrawn() const { return drawnFrame_ == Time::FrameCount(); }

int RenderSystem::WatchEvents(void* system, SDL_Event* event) {
  if (event->type == SDL_RENDER_DEVICE_RESET || event->type == SDL_RENDER_TARGETS_RESET)
    static_cast<RenderSystem*>(system)->texturesLost_.store(true);
  return 1;
}

// Whether only the targets or the whole device went, what the textures held is gone: every
// picture, text and canvas texture is made again, from the pixels the engine keeps.
void RenderSystem::RemakeTextures() {
  Texture::ForgetUploads();
  text_.Clear();
  canvas_->ForgetTextures();
  ++deviceResets_;
  Log::Info("the render device was reset; the textures are made again");
}

void RenderSystem::DrawFrame() {
  if (!canvas_) return;
  // Reading and clearing the flag in one step keeps a reset that arrives during the rebuild for
  // the next frame.
  if (texturesLost_.exchange(false)) RemakeTextures();
  canvas_->Begin();
  Screen::SetSize(canvas_->Width(), canvas_->Height());
  Camera* camera = Camera::Main();
  canvas_->Clear(camera ? camera->backgroundColor : Color::Black());
  DrawBackground();
  DrawWorld();
  // Sorted each frame because the depth is a virtual call that may change; the stable sort keeps
  // overlays of equal depth in their existing order.
  std::stable_sort(overlays_.begin(), overlays_.end(),
                   [](const RenderOverlay* a, const RenderOverlay* b) { return a->OverlayDepth() < b->OverlayDepth(); });
  for (RenderOverlay* overlay : overlays_) {
    // A clip left by the previous overlay would otherwise cut this one.
    canvas_->SetClip(nullptr);
    overlay->DrawOverlay(*canvas_);
  }
  canvas_->Flush();
  canvas_->SetClip(nullptr);
  text_.Trim();
  ++framesDrawn_;
  drawnFrame_ = Time::FrameCount();
}

void RenderSystem::DrawBackground() {
  if (!background_) return;
  float sw = static_cast<float>(canvas_->Width()), sh = static_cast<float>(canvas_->Height());
  // The larger ratio covers both sides: a 1000x1000 picture on a 1280x720 screen scales by 1.28 to
  // 1280x1280, and dst starts at y = -280, so 280 pixels are cropped above and below.
  float scale = std::max(sw / background_->Width(), sh / background_->Height());
  float w = background_->Width() * scale, h = background_->Height() * scale;
  SDL_FRect dst{(sw - w) * 0.5f, (sh - h) * 0.5f, w, h};
  canvas_->Picture(*background_, SDL_Rect{0, 0, background_->Width(), background_->Height()}, dst,
                   SDL_Color{255, 255, 255, 255});
}

void RenderSystem::DrawWorld() {
  Camera* camera = Camera::Main();
  if (!camera) return;
  struct Item {
    Renderer* renderer;
    int layer;
  };
  std::vector<Item> items;
  for (Renderer* r : Renderer::All()) {
    if (r->IsActiveAndEnabled() && !r->IsDestroyed()) items.push_back({r, SortingLayer::IdOf(r->sortingLayerName)});
  }
  // std::sort may reorder equal items, so Sequence settles ties in layer and order.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
    return a.renderer->Sequence() < b.renderer->Sequence();
  });
  RenderContext context{*canvas_, *camera, atlas_};
  for (const Item& item : items) item.renderer->Draw(context);
}

}  // namespace engine
