#pragma once

#include <SDL_events.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/render/Canvas.h"
#include "engine/render/TextCache.h"

namespace engine {

class Atlas;
class RenderOverlay;
class RenderTarget;
class Texture;

// Draws the frame after LateUpdate: the background picture, the world renderers sorted by
// sorting layer and order as the main camera sees them, then the overlays (the UI). Headless
// runs switch drawing off and ask for a frame only when they need one (a screenshot). The
// atlas, background and target are not owned and must outlive their use here.
class RenderSystem : public SceneSystem {
 public:
  explicit RenderSystem(RenderTarget* target = nullptr);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // The system of the running game; null when there is none.
  static RenderSystem* Current() { return current_; }

  void SetTarget(RenderTarget* target);
  RenderTarget* Target() const { return target_; }
  // Whether every frame is drawn; a frame can always be drawn on demand with DrawFrame.
  void SetDrawEveryFrame(bool draw) { drawEveryFrame_ = draw; }
  bool DrawsEveryFrame() const { return drawEveryFrame_; }

  void SetAtlas(Atlas* atlas) { atlas_ = atlas; }
  Atlas* GetAtlas() const { return atlas_; }
  // Shown stretched to cover the screen, cropped to keep its shape; null for the camera colour.
  void SetBackground(Texture* picture) { background_ = picture; }
  Texture* Background() const { return background_; }
  TextCache& Text() { return text_; }
  Canvas* GetCanvas() { return canvas_.get(); }

  void AddOverlay(RenderOverlay* overlay);
  void RemoveOverlay(RenderOverlay* overlay);

  void Render() override;
  // Draws the scene as it is now, whatever the per-frame switch says.
  void DrawFrame();
  // True when the current frame has been drawn (capture reads it without drawing again).
  bool FrameIsDrawn() const;
  int64_t FramesDrawn() const { return framesDrawn_; }
  // Times the textures were made again after SDL reported the device or its targets reset (a
  // phone app back from the background); the next frame draws as the one before the loss.
  int64_t DeviceResets() const { return deviceResets_; }

 private:
  void DrawBackground();
  void DrawWorld();
  void RemakeTextures();
  // SDL may raise the reset from the thread that found it; the frame acts on it.
  static int WatchEvents(void* system, SDL_Event* event);

  RenderTarget* target_;
  std::unique_ptr<Canvas> canvas_;
  TextCache text_;
  Atlas* atlas_ = nullptr;
  Texture* background_ = nullptr;
  std::vector<RenderOverlay*> overlays_;
  bool drawEveryFrame_ = true;
  int64_t framesDrawn_ = 0;
  int64_t drawnFrame_ = -1;
  std::atomic<bool> texturesLost_{false};
  int64_t deviceResets_ = 0;
  static inline RenderSystem* current_ = nullptr;
};

}  // namespace engine
