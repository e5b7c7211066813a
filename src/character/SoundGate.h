#pragma once

// Says whether a stickman may be heard now: the menu's backdrop silences its demo fighters behind
// an open screen. The menu answers it; the stickman knows nothing of menus.
class SoundGate {
 public:
  virtual ~SoundGate() = default;
  virtual bool CanPlaySound() const = 0;
};
