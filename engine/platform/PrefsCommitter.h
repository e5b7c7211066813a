#pragma once

#include "engine/core/SceneSystem.h"
#include "engine/platform/Prefs.h"

namespace engine {

// Commits the preference store at the end of every frame that changed it. A frame that changed
// only deferrable keys (Prefs::MarkDeferrable) commits nothing: those changes go with the next
// commit of anything else, an explicit one (pause, focus loss, exit, a collection), or after
// kDeferredFrames frames, whichever comes first. A kill loses at most that much of them.
class PrefsCommitter : public SceneSystem {
 public:
  static constexpr int kDeferredFrames = 300;  // 5 s at 60 frames a second
  // A store deleted or replaced while nothing changes is found within this many frames, not only
  // at the next change: a game then killed on the menu loses nothing.
  static constexpr int kIdleCheckFrames = 60;

  void EndFrame() override {
    if (!Prefs::HasPendingChanges()) {
      waited_ = 0;
      if (++idle_ >= kIdleCheckFrames) {
        idle_ = 0;
        Prefs::Commit();  // with nothing pending it only checks the files
      }
      return;
    }
    idle_ = 0;
    if (!Prefs::HasUrgentChanges() && ++waited_ < kDeferredFrames) return;
    if (Prefs::Commit()) waited_ = 0;
  }

 private:
  int waited_ = 0;  // frames the pending deferrable changes have waited
  int idle_ = 0;    // frames since the files were last checked
};

}  // namespace engine
