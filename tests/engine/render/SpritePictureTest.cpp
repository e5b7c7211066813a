#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "CanvasPair.h"
#include "engine/render/Texture.h"

namespace {

// A 12 x 10 picture in which every pixel tells where it is: red counts columns, green rows.
std::unique_ptr<engine::Texture> Checker() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 10, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 10; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < 12; ++x) row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(x * 20), static_cast<Uint8>(y * 25), 255, 255);
  }
  return std::make_unique<engine::Texture>(s);
}

class SpritePictureTest : public render_test::CanvasPair {};

// Upright sprites in software are blitted from a cached copy instead of two textured
// triangles. The copy covers the pixels the triangles cover, and shows in each the source
// pixel under its centre; the triangles' own sampling runs up to one source pixel off that
// on enlarged pictures, and it may leave out the last row or column.
TEST_F(SpritePictureTest, UprightSpriteCopyCoversTheTrianglesPixels) {
  const SDL_FRect places[] = {{10, 10, 12, 10},       {20.5f, 30.5f, 36, 30},   {5.3f, 7.8f, 47.1f, 33.6f},
                              {60.7f, 12.2f, 19.4f, 61.9f}, {100.49f, 50.51f, 24, 20}, {90.1f, 4.9f, 8.3f, 6.2f}};
  for (const SDL_FRect& at : places) {
    SCOPED_TRACE(testing::Message() << at.x << "," << at.y << " " << at.w << "x" << at.h);
    SetUp();
    for (int i = 0; i < 2; ++i) canvas[i]->Clear(engine::Color::Black());
    auto picture = Checker(), reference = Checker();
    canvas[0]->Picture(*picture, SDL_Rect{0, 0, 12, 10}, at, SDL_Color{255, 255, 255, 255}, true);
    SDL_FPoint corners[4] = {{at.x, at.y}, {at.x + at.w, at.y}, {at.x + at.w, at.y + at.h}, {at.x, at.y + at.h}};
    SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    canvas[1]->Quad(reference->For(canvas[1]->Sdl()), corners, uv, SDL_Color{255, 255, 255, 255});
    engine::CapturedImage copy = Capture(0), tri = Capture(1);
    int x0 = static_cast<int>(at.x), y0 = static_cast<int>(at.y);
    int x1 = static_cast<int>(at.x + at.w), y1 = static_cast<int>(at.y + at.h);
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
        auto c = copy.Pixel(x, y), t = tri.Pixel(x, y);
        ASSERT_EQ(c[2] == 255, inside) << "copy at " << x << "," << y;
        bool lastLine = x == x1 - 1 || y == y1 - 1;
        if (t[2] != 255) {
          ASSERT_TRUE(!inside || lastLine) << "triangles at " << x << "," << y;
          continue;
        }
        ASSERT_TRUE(inside) << "triangles at " << x << "," << y;
        EXPECT_LE(std::abs(c[0] / 20 - t[0] / 20), 1) << "column at " << x << "," << y;
        EXPECT_LE(std::abs(c[1] / 25 - t[1] / 25), 1) << "row at " << x << "," << y;
      }
    }
    picture.reset();
    reference.reset();
    TearDown();
  }
}

// Tinted and faded sprites take their colour and alpha into the copy.
TEST_F(SpritePictureTest, TintedFadedSpriteCopyBlendsLikeTheTriangles) {
  const SDL_Color colours[] = {{200, 140, 90, 255}, {255, 255, 255, 160}, {90, 200, 255, 100}};
  for (const SDL_Color& colour : colours) {
    SCOPED_TRACE(testing::Message() << int(colour.r) << "," << int(colour.g) << "," << int(colour.b) << "," << int(colour.a));
    SetUp();
    auto picture = Checker(), reference = Checker();
    const SDL_FRect at{20, 10, 12, 10};  // own size: the same source pixel on both sides
    canvas[0]->Picture(*picture, SDL_Rect{0, 0, 12, 10}, at, colour, true);
    SDL_FPoint corners[4] = {{at.x, at.y}, {at.x + at.w, at.y}, {at.x + at.w, at.y + at.h}, {at.x, at.y + at.h}};
    SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    canvas[1]->Quad(reference->For(canvas[1]->Sdl()), corners, uv, colour);
    Difference d = Compare(3);
    EXPECT_EQ(d.pixelsOver, 0) << "peak " << d.peak;
    picture.reset();
    reference.reset();
    TearDown();
  }
}

}  // namespace
