#pragma once

namespace engine {

// The size of the frame being drawn, in output pixels. Screen positions (touches, projections)
// have their origin at the bottom-left corner with y up, as the game's layout formulas expect.
class Screen {
 public:
  static int Width() { return width_; }
  static int Height() { return height_; }
  // Set by the render system from its target every frame; tests may set it directly.
  static void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
};

}  // namespace engine
