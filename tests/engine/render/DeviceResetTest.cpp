#include <gtest/gtest.h>

#include <vector>

#include "support/RenderFixture.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderOverlay.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Text and a magnified part of a picture, drawn as the UI draws them.
class TextAndPicture : public engine::RenderOverlay {
 public:
  TextAndPicture(engine::RenderSystem& render, engine::Texture& picture) : render_(render), picture_(picture) {}
  static constexpr SDL_Color kInk{255, 220, 40, 255};
  void DrawOverlay(engine::Canvas& canvas) override {
    if (const auto* text = render_.Text().Get(canvas.Sdl(), "Fight!", 48, engine::TextCache::Style::Bold, kInk))
      canvas.Image(text->texture, SDL_FRect{100, 100, float(text->width), float(text->height)}, SDL_FRect{0, 0, 1, 1},
                   SDL_Color{255, 255, 255, 255});
    canvas.Picture(picture_, SDL_Rect{0, 0, 16, 16}, SDL_FRect{900, 100, 64, 64}, SDL_Color{255, 255, 255, 255});
  }

 private:
  engine::RenderSystem& render_;
  engine::Texture& picture_;
};

// What a lost device leaves in a texture: anything. Here, magenta.
void Spoil(SDL_Texture* texture) {
  ASSERT_NE(texture, nullptr);
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  std::vector<uint32_t> magenta(static_cast<size_t>(w) * static_cast<size_t>(h), 0xFFFF00FF);
  ASSERT_EQ(SDL_UpdateTexture(texture, nullptr, magenta.data(), w * 4), 0) << SDL_GetError();
}

class DeviceResetTest : public testing_support::RenderFixture {};

// A phone app sent to the background loses its render device: SDL says so with an event, and
// the next frame must draw as before from textures made again, not from what the lost ones hold.
TEST_F(DeviceResetTest, EveryTextureIsMadeAgainAndTheNextFrameDrawsAsBefore) {
  ASSERT_TRUE(fontsLoaded);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 30, 60, 90, 255));
  engine::Texture background(s);
  render->SetBackground(&background);
  auto* sprite = scene->CreateObject("red")->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = "red";
  sprite->size = Vector2(1, 1);
  TextAndPicture overlay(*render, atlas->Picture());
  render->AddOverlay(&overlay);

  for (Uint32 event : {SDL_RENDER_DEVICE_RESET, SDL_RENDER_TARGETS_RESET}) {
    SCOPED_TRACE(event == SDL_RENDER_DEVICE_RESET ? "device reset" : "targets reset");
    const engine::CapturedImage before = DrawAndCapture();
    SDL_Renderer* sdl = backend->Renderer();
    Spoil(background.For(sdl));
    Spoil(atlas->Picture().For(sdl));
    Spoil(atlas->Picture().ScaledFor(sdl, 0, 0, 16, 16, 64, 64));
    Spoil(render->Text().Get(sdl, "Fight!", 48, engine::TextCache::Style::Bold, TextAndPicture::kInk)->texture);
    // The spoiled textures show until the device is said to be lost.
    EXPECT_NE(DrawAndCapture().rgb, before.rgb);

    const int64_t resets = render->DeviceResets();
    SDL_Event lost{};
    lost.type = event;
    SDL_PushEvent(&lost);
    const engine::CapturedImage after = DrawAndCapture();
    EXPECT_EQ(render->DeviceResets(), resets + 1);
    EXPECT_EQ(after.rgb, before.rgb);
    EXPECT_EQ(Rgb(after, 640, 360), "255,0,0");
    EXPECT_EQ(Rgb(after, 5, 5), "30,60,90");
    EXPECT_EQ(Rgb(after, 930, 130), "255,0,0");
    SDL_FlushEvent(event);
  }
  render->RemoveOverlay(&overlay);
  render->SetBackground(nullptr);
}

}  // namespace
