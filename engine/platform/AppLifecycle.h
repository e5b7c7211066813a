#pragma once

#include <SDL.h>

#include <atomic>

#include "engine/core/Event.h"

namespace engine {

enum class PauseReason { FocusLost, Minimised, Background, Terminating };

// Focus loss, minimising and going to the background: the store commits at once and the pause
// hook is raised (once until the game comes back), within the frame the platform told us.
// Mobile systems send the background events from their own thread through the event watch;
// those are acted on at the next frame start, on the main thread, unless the watch already
// runs on it.
class AppLifecycle {
 public:
  AppLifecycle();
  ~AppLifecycle();
  AppLifecycle(const AppLifecycle&) = delete;
  AppLifecycle& operator=(const AppLifecycle&) = delete;

  Event<PauseReason> onPause;
  Event<> onResume;

  void Pause(PauseReason reason);
  void Resume();
  bool IsPaused() const { return paused_; }

  // True when the event was a lifecycle event (and was acted on).
  bool HandleEvent(const SDL_Event& event);
  // Acts on background events that the watch saw off the main thread.
  void Poll();

  void InstallWatch();
  void RemoveWatch();

 private:
  static int SDLCALL Watch(void* self, SDL_Event* event);

  bool paused_ = false;
  bool watching_ = false;
  SDL_threadID mainThread_;
  std::atomic<bool> pendingBackground_{false};
};

}  // namespace engine
