#pragma once

namespace engine {

struct Touch;

// Takes touches before the game sees them (the UI). Receivers are asked in descending
// priority; the first that returns true from OnTouch for a touch's Began owns that touch until
// it ends, and its later events go only there.
class TouchReceiver {
 public:
  virtual ~TouchReceiver() = default;
  virtual bool OnTouch(const Touch& touch) = 0;
  virtual int TouchPriority() const { return 0; }
};

}  // namespace engine
