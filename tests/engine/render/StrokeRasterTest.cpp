#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CanvasPair.h"
#include "engine/render/StrokeRaster.h"

namespace {

using engine::StrokePoint;

class StrokeRasterTest : public render_test::CanvasPair {};

struct StrokeCase {
  const char* name;
  std::vector<StrokePoint> points;
};

// The CPU-rasterised line against the same line sent as triangles through the same software
// renderer. The triangles leave stair steps along slanted edges, so single edge pixels may
// differ; the line as a whole, seen a little blurred, may not.
TEST_F(StrokeRasterTest, RasterisedLinesLookLikeTheTriangles) {
  const SDL_Color teal{40, 180, 160, 255}, dark{25, 25, 38, 255}, half{250, 80, 60, 128};
  const StrokeCase cases[] = {
      {"level", {{{20, 40}, 14, teal}, {{140, 40}, 14, teal}}},
      {"slanted", {{{15, 80}, 20, dark}, {{120, 12}, 20, dark}}},
      {"bent, with a join", {{{20, 20}, 16, teal}, {{80, 70}, 16, teal}, {{140, 25}, 16, teal}}},
      {"sharp turn", {{{30, 20}, 12, dark}, {{130, 50}, 12, dark}, {{30, 75}, 12, dark}}},
      {"tapered, colour blending", {{{20, 50}, 24, teal}, {{140, 45}, 6, SDL_Color{240, 200, 30, 255}}}},
      {"translucent", {{{20, 60}, 18, half}, {{140, 30}, 18, half}}},
      {"a single point is a disc", {{{80, 48}, 30, teal}}},
      {"hairline", {{{10, 10}, 1.2f, dark}, {{150, 90}, 1.2f, dark}}},
  };
  for (const StrokeCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    canvas[1]->SetRasterLines(false);
    for (int i = 0; i < 2; ++i) canvas[i]->Stroke(c.points, true, true);
    Difference d = Compare(40, true);
    EXPECT_EQ(d.pixelsOver, 0) << "peak " << d.peak << ", mean " << d.mean;
    EXPECT_LT(d.mean, 0.8);
    TearDown();
  }
}

// Lines drawn in order stay in order: each is blitted before the next reuses the scratch
// picture, so a later line covers an earlier one and both show where they do not cross.
TEST_F(StrokeRasterTest, LinesDrawnInOrderShowInOrder) {
  const std::vector<StrokePoint> under = {{{20, 48}, 20, {255, 0, 0, 255}}, {{140, 48}, 20, {255, 0, 0, 255}}};
  const std::vector<StrokePoint> over = {{{80, 10}, 20, {0, 0, 255, 255}}, {{80, 86}, 20, {0, 0, 255, 255}}};
  canvas[0]->Stroke(under, true, true);
  canvas[0]->Stroke(over, true, true);
  engine::CapturedImage img = Capture(0);
  EXPECT_EQ(img.Pixel(80, 48), (std::array<uint8_t, 3>{0, 0, 255}));
  EXPECT_EQ(img.Pixel(30, 48), (std::array<uint8_t, 3>{255, 0, 0}));
  EXPECT_EQ(img.Pixel(80, 15), (std::array<uint8_t, 3>{0, 0, 255}));
}

// The raster covers only what shows: a clip or the canvas edge bounds it, and a line wholly
// outside gives nothing to blit.
TEST_F(StrokeRasterTest, RasterStaysInsideItsLimits) {
  engine::StrokeRaster raster;
  const std::vector<StrokePoint> line = {{{-50, 40}, 10, {255, 255, 255, 255}}, {{300, 40}, 10, {255, 255, 255, 255}}};
  ASSERT_TRUE(raster.Rasterise(line, SDL_Rect{0, 0, 160, 96}));
  EXPECT_EQ(raster.Bounds().x, 0);
  EXPECT_EQ(raster.Bounds().w, 160);
  EXPECT_LE(raster.Bounds().h, 14);
  EXPECT_EQ(raster.Pixels().size(), static_cast<size_t>(raster.Bounds().w * raster.Bounds().h));
  const std::vector<StrokePoint> away = {{{-80, -80}, 10, {255, 255, 255, 255}}, {{-20, -30}, 10, {255, 255, 255, 255}}};
  EXPECT_FALSE(raster.Rasterise(away, SDL_Rect{0, 0, 160, 96}));

  SDL_Rect clip{60, 0, 40, 96};
  canvas[0]->SetClip(&clip);
  canvas[0]->Stroke(line, true, true);
  canvas[0]->SetClip(nullptr);
  engine::CapturedImage img = Capture(0);
  EXPECT_EQ(img.Pixel(80, 40), (std::array<uint8_t, 3>{255, 255, 255}));
  EXPECT_NE(img.Pixel(30, 40), (std::array<uint8_t, 3>{255, 255, 255}));
  EXPECT_NE(img.Pixel(120, 40), (std::array<uint8_t, 3>{255, 255, 255}));
}

}  // namespace
