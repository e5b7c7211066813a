/*
 * Turns SDL's application and window events into one paused state, with a hook raised on each
 * change of it. HandleEvent maps an event to Pause or Resume on the main thread. Watch sees the
 * events earlier, and either passes them to HandleEvent or leaves a flag that Poll turns into a
 * pause. The same event may therefore arrive twice, which paused_ absorbs.
 */
#include "engine/platform/AppLifecycle.h"

#include "engine/platform/Prefs.h"

namespace engine {

AppLifecycle::AppLifecycle() : mainThread_(SDL_ThreadID()) {}

AppLifecycle::~AppLifecycle() { RemoveWatch(); }

void AppLifecycle::Pause(PauseReason reason) {
  // Commits ahead of the paused_ test, so a minimise that follows a focus loss saves again
  // although onPause is not raised a second time.
  Prefs::Commit();
  if (paused_) return;
  paused_ = true;
  onPause.Raise(reason);
}

void AppLifecycle::Resume() {
  if (!paused_) return;
  paused_ = false;
  onResume.Raise();
}

bool AppLifecycle::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      Pause(PauseReason::Background);
      return true;
    case SDL_APP_TERMINATING:
      Pause(PauseReason::Terminating);
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      Resume();
      return true;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Pause(PauseReason::FocusLost);
          return true;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          Pause(PauseReason::Minimised);
          return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          Resume();
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

void AppLifecycle::Poll() {
  // Reading and clearing in one atomic step keeps a request that arrives in between from being
  // lost.
  if (pendingBackground_.exchange(false)) Pause(PauseReason::Background);
}

void AppLifecycle::InstallWatch() {
  if (watching_) return;
  SDL_AddEventWatch(&AppLifecycle::Watch, this);
  watching_ = true;
}

void AppLifecycle::RemoveWatch() {
  if (!watching_) return;
  SDL_DelEventWatch(&AppLifecycle::Watch, this);
  watching_ = false;
}

int SDLCALL AppLifecycle::Watch(void* self, SDL_Event* event) {
  auto* lifecycle = static_cast<AppLifecycle*>(self);
  bool background = event->type == SDL_APP_WILLENTERBACKGROUND || event->type == SDL_APP_DIDENTERBACKGROUND ||
                    event->type == SDL_APP_TERMINATING;
  if (!background) return 1;
  if (SDL_ThreadID() == lifecycle->mainThread_) {
    lifecycle->HandleEvent(*event);
  } else {
    // Pause would raise hooks and write the plain bool paused_ from this thread, so only the
    // atomic flag is set.
    lifecycle->pendingBackground_ = true;
  }
  return 1;
}

}  // namespace engine
