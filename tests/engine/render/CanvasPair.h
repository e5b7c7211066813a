#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/CapturedImage.h"
#include "engine/render/Canvas.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/ScreenCapture.h"

namespace render_test {

// Two small software canvases over the same backdrop: one draws the fast way, the other the
// reference way, and the frames are compared pixel by pixel.
class CanvasPair : public ::testing::Test {
 protected:
  static constexpr int kW = 160, kH = 96;

  // Also called again by table tests, for a fresh pair per case.
  void SetUp() override {
    TearDown();
    for (int i = 0; i < 2; ++i) {
      backend[i] = std::make_unique<engine::OffscreenBackend>(kW, kH);
      ASSERT_TRUE(backend[i]->Ok()) << backend[i]->Error();
      canvas[i] = std::make_unique<engine::Canvas>(backend[i]->Renderer());
      ASSERT_TRUE(canvas[i]->Software());
      canvas[i]->Begin();
      canvas[i]->Clear(engine::Color(0.16f, 0.35f, 0.63f, 1));
      // Stripes, so that blending shows against more than one colour.
      for (int x = 0; x < kW; x += 20)
        canvas[i]->FillRect(SDL_FRect{float(x), 0, 10, float(kH)}, SDL_Color{230, 200, 40, 255});
      canvas[i]->Flush();
    }
  }
  void TearDown() override {
    for (int i = 0; i < 2; ++i) {
      canvas[i].reset();
      backend[i].reset();
    }
  }

  engine::CapturedImage Capture(int i) {
    canvas[i]->Flush();
    std::string error;
    auto image = engine::ScreenCapture::Capture(*backend[i], error);
    EXPECT_TRUE(image) << error;
    return image ? *image : engine::CapturedImage{};
  }

  struct Difference {
    int peak = 0;          // largest channel difference
    double mean = 0;       // mean channel difference over the frame
    int pixelsOver = 0;    // pixels with a channel differing by more than the given tolerance
  };
  // With `smooth`, both frames are first averaged over 3 x 3 pixels: a one-pixel stair step
  // along an edge then counts for little, a missing or misplaced part still for much.
  Difference Compare(int tolerance, bool smooth = false) {
    engine::CapturedImage a = Capture(0), b = Capture(1);
    if (smooth) {
      a = Smoothed(a);
      b = Smoothed(b);
    }
    Difference d;
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) {
      ADD_FAILURE() << "frames of different sizes";
      return d;
    }
    double sum = 0;
    for (size_t p = 0; p < a.rgb.size(); p += 3) {
      int worst = 0;
      for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a.rgb[p + c]) - int(b.rgb[p + c])));
      for (size_t c = 0; c < 3; ++c) sum += std::abs(int(a.rgb[p + c]) - int(b.rgb[p + c]));
      d.peak = std::max(d.peak, worst);
      if (worst > tolerance) ++d.pixelsOver;
    }
    d.mean = sum / static_cast<double>(a.rgb.size());
    return d;
  }

  static engine::CapturedImage Smoothed(const engine::CapturedImage& in) {
    engine::CapturedImage out = in;
    for (int y = 1; y + 1 < in.height; ++y) {
      for (int x = 1; x + 1 < in.width; ++x) {
        for (size_t c = 0; c < 3; ++c) {
          int sum = 0;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) sum += in.Pixel(x + dx, y + dy)[c];
          out.rgb[(static_cast<size_t>(y) * in.width + x) * 3 + c] = static_cast<uint8_t>(sum / 9);
        }
      }
    }
    return out;
  }

  std::unique_ptr<engine::OffscreenBackend> backend[2];
  std::unique_ptr<engine::Canvas> canvas[2];
};

}  // namespace render_test
