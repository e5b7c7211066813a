#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "CanvasPair.h"
#include "engine/render/Texture.h"

namespace {

// A 32 x 16 picture of colour ramps whose alpha runs from clear on the left to opaque on the
// right, or opaque everywhere.
std::unique_ptr<engine::Texture> Ramps(bool opaque, int w = 32, int h = 16) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      Uint8 a = opaque ? 255 : static_cast<Uint8>(x * 255 / (w - 1));
      row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(40 + x * 6), static_cast<Uint8>(250 - y * 12),
                           static_cast<Uint8>((x * 37 + y * 11) % 256), a);
    }
  }
  return std::make_unique<engine::Texture>(s);
}

class PictureCacheTest : public render_test::CanvasPair {
 protected:
  // The reference: SDL's own modulating (and, if sizes differ, scaling) copy of the picture.
  void Reference(engine::Texture& picture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color color) {
    canvas[1]->Flush();
    SDL_Texture* t = picture.For(canvas[1]->Sdl());
    SDL_SetTextureColorMod(t, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t, color.a);
    SDL_RenderCopy(canvas[1]->Sdl(), t, &src, &dst);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  }
  void Both(engine::Texture& fast, engine::Texture& slow, const SDL_Rect& dst, SDL_Color color) {
    SDL_Rect src{0, 0, fast.Width(), fast.Height()};
    canvas[0]->Picture(fast, src, SDL_FRect{float(dst.x), float(dst.y), float(dst.w), float(dst.h)}, color);
    Reference(slow, src, dst, color);
  }
};

struct PictureCase {
  const char* name;
  bool opaque;
  SDL_Rect dst;
  SDL_Color color;
};

// Panels are tinted and faded, backgrounds are opaque and drawn as they are; an opaque picture
// faded must still let the backdrop through.
TEST_F(PictureCacheTest, PictureDrawnThroughTheCacheLooksLikeSdlsModulatedCopy) {
  const PictureCase cases[] = {
      {"own size, faded", false, {10, 10, 32, 16}, {255, 255, 255, 217}},
      {"own size, tinted and faded", false, {50, 10, 32, 16}, {38, 43, 64, 217}},
      {"scaled up, tinted and faded", false, {90, 5, 64, 40}, {200, 120, 60, 217}},
      {"scaled down, tinted", false, {10, 40, 20, 10}, {120, 255, 200, 255}},
      {"opaque at full alpha", true, {40, 40, 32, 16}, {255, 255, 255, 255}},
      {"opaque faded", true, {10, 60, 32, 16}, {255, 255, 255, 128}},
      {"opaque scaled and tinted", true, {50, 60, 48, 30}, {90, 200, 255, 255}},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    auto fast = Ramps(c.opaque), slow = Ramps(c.opaque);
    Both(*fast, *slow, c.dst, c.color);
    Difference d = Compare(3);
    EXPECT_EQ(d.pixelsOver, 0) << "peak " << d.peak;
    EXPECT_LT(d.mean, 0.5);
    fast.reset();
    slow.reset();
    TearDown();
  }
}

// A cached copy is the picture at one tint, alpha and size: drawing it again with any of them
// changed must show the new look, not the copy made for the old one.
TEST_F(PictureCacheTest, ChangingTintAlphaOrSizeShowsTheNewLook) {
  struct Step {
    const char* name;
    SDL_Rect dst;
    SDL_Color color;
  };
  const Step steps[] = {
      {"first", {20, 20, 64, 32}, {200, 120, 60, 217}},
      {"new tint", {20, 20, 64, 32}, {60, 120, 200, 217}},
      {"new alpha", {20, 20, 64, 32}, {60, 120, 200, 90}},
      {"new size", {20, 20, 70, 40}, {60, 120, 200, 90}},
      {"back to the first", {20, 20, 64, 32}, {200, 120, 60, 217}},
  };
  auto fast = Ramps(false), slow = Ramps(false);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    for (int i = 0; i < 2; ++i) canvas[i]->Clear(engine::Color(0.16f, 0.35f, 0.63f, 1));
    Both(*fast, *slow, s.dst, s.color);
    Difference d = Compare(3);
    EXPECT_EQ(d.pixelsOver, 0) << "peak " << d.peak;
  }
}

// During a fade the copy is not baked at each alpha but faded as it is blitted; every frame of
// the fade, and the frames after it stops, must show that frame's alpha, on an opaque picture
// (drawn without blending when it is not fading) as on a translucent one.
TEST_F(PictureCacheTest, EveryFrameOfAFadeShowsItsAlpha) {
  for (bool opaque : {true, false}) {
    SCOPED_TRACE(opaque ? "opaque" : "translucent");
    SetUp();
    auto fast = Ramps(opaque), slow = Ramps(opaque);
    const Uint8 alphas[] = {255, 230, 200, 160, 160, 160, 255, 255};
    for (Uint8 alpha : alphas) {
      SCOPED_TRACE(int(alpha));
      for (int i = 0; i < 2; ++i) {
        canvas[i]->Begin();
        canvas[i]->Clear(engine::Color(0.16f, 0.35f, 0.63f, 1));
      }
      Both(*fast, *slow, SDL_Rect{30, 20, 64, 32}, SDL_Color{200, 220, 255, alpha});
      EXPECT_EQ(Compare(3).pixelsOver, 0);
    }
    fast.reset();
    slow.reset();
    TearDown();
  }
}

// A dimming layer many times the screen's size shows, where it is on the screen, as SDL's own
// scaled copy does, without a copy of its whole size.
TEST_F(PictureCacheTest, HugeLayerShowsItsVisiblePart) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
  engine::Texture fast(s);
  SDL_Surface* r = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(r, nullptr, SDL_MapRGBA(r->format, 255, 255, 255, 255));
  engine::Texture slow(r);
  for (int frame = 0; frame < 3; ++frame) {
    Both(fast, slow, SDL_Rect{-1500, -1700, 4000, 4000}, SDL_Color{5, 8, 15, 158});
    EXPECT_EQ(Compare(3).pixelsOver, 0);
    EXPECT_LE(fast.ScaledBytes(), size_t{kW} * kH * 4);
  }
}

// A fade over a big picture makes a new copy every frame; the cache must stay within its
// budget however many it is asked for, and still draw the newest right.
TEST_F(PictureCacheTest, CopiesStayWithinTheirMemoryBudget) {
  auto fast = Ramps(true, 512, 512), slow = Ramps(true, 512, 512);
  SDL_Rect src{0, 0, 512, 512};
  for (int alpha = 1; alpha <= 120; ++alpha) {
    canvas[0]->Picture(*fast, src, SDL_FRect{0, 0, 512, 512}, SDL_Color{255, 255, 255, static_cast<Uint8>(alpha)});
    ASSERT_LE(fast->ScaledBytes(), engine::Texture::kMaxScaledBytes);
    ASSERT_LE(fast->ScaledCount(), engine::Texture::kMaxScaled);
  }
  EXPECT_GT(fast->ScaledCount(), 1u);  // copies are still kept, only bounded
  canvas[0]->Clear(engine::Color(0.16f, 0.35f, 0.63f, 1));
  canvas[1]->Clear(engine::Color(0.16f, 0.35f, 0.63f, 1));
  Both(*fast, *slow, SDL_Rect{-100, -100, 512, 512}, SDL_Color{255, 255, 255, 120});
  EXPECT_EQ(Compare(3).pixelsOver, 0);
}

}  // namespace
