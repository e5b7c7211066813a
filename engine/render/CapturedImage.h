#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// A captured frame: 24-bit RGB rows from the top, no padding.
struct CapturedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;

  // (x, y) from the top-left corner.
  std::array<uint8_t, 3> Pixel(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

}  // namespace engine
