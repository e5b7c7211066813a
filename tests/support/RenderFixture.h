/*
 * Draws a test scene into an offscreen image and reads its pixels back. SetUp stacks the backend,
 * the render system, the atlas and the camera on the base scene, in that order, because each step
 * uses what came before. A test then adds its objects, calls DrawAndCapture for one frame's image
 * and compares single pixels through Rgb. The parts hold plain pointers to one another, so
 * TearDown takes them apart from the scene down to the backend.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/SceneFixture.h"
#include "engine/core/Scene.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"

namespace testing_support {

// A scene drawn by the offscreen backend, with a small atlas of solid squares ("red", "green",
// "blue", "white", 16 x 16 each), the system fonts when installed, and the game's camera: at
// (-10, 0, 0) looking along +x with a half-height of 5 units (72 pixels per unit at 720 high).
class RenderFixture : public SceneFixture {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;
  static constexpr const char* kFontDir = TUMBRA_FONT_DIR;

  void SetUp() override {
    SceneFixture::SetUp();
    backend = std::make_unique<engine::OffscreenBackend>(kWidth, kHeight);
    // A failed assertion leaves SetUp here with the render system, atlas and camera still null;
    // TearDown still runs, and its resets accept null.
    ASSERT_TRUE(backend->Ok()) << backend->Error();
    render = std::make_unique<engine::RenderSystem>(backend.get());
    scene->AddSystem(render.get());
    // The process id and the test's name keep tests that run in parallel from writing over each
    // other's atlas files.
    dir = std::filesystem::temp_directory_path() /
          ("tumbra_render_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    WriteAtlas();
    atlas = engine::Atlas::Load(dir / "atlas.png", dir / "atlas.json");
    render->SetAtlas(atlas.get());
    std::string error;
    // The result is kept and not asserted, so a machine without these fonts can still run the
    // tests that draw no text.
    fontsLoaded = render->Text().SetFonts(std::string(kFontDir) + "/DejaVuSans.ttf",
                                          std::string(kFontDir) + "/DejaVuSans-Bold.ttf", error);
    engine::GameObject* cam = scene->CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.SetPosition(engine::Vector3(-10, 0, 0));
    cam->transform.SetRotation(engine::Quaternion::Euler(0, 90, 0));
    // The half-height is not set here, so the 72 pixels per unit rest on the camera's own default.
    // A point on the view axis lands at the image's centre, 640, 360.
    camera = cam->AddComponent<engine::Camera>();
    camera->backgroundColor = engine::Color::Black();
  }

  void TearDown() override {
    // The scene was given the render system's address, so it goes first; the base TearDown's
    // second reset then finds null and does nothing.
    scene.reset();
    render.reset();
    atlas.reset();
    backend.reset();
    std::error_code ec;
    // With an error code, a failed clean-up is ignored instead of throwing out of TearDown.
    std::filesystem::remove_all(dir, ec);
    SceneFixture::TearDown();
  }

  // Four 16 x 16 squares side by side in a 64 x 16 sheet.
  void WriteAtlas() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 16, 32, SDL_PIXELFORMAT_RGBA32);
    const SDL_Color colours[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int i = 0; i < 4; ++i) {
      // Square i starts at x = 16 * i, so green (i = 1) covers 16 to 31; these offsets must match
      // the "x" values in the JSON below.
      SDL_Rect r{i * 16, 0, 16, 16};
      SDL_FillRect(s, &r, SDL_MapRGBA(s->format, colours[i].r, colours[i].g, colours[i].b, colours[i].a));
    }
    IMG_SavePNG(s, (dir / "atlas.png").string().c_str());
    SDL_FreeSurface(s);
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // Atlas::Load reads it.
    std::ofstream(dir / "atlas.json") << R"({"size":[64,16],"sprites":{)"
                                      << R"("red":{"x":0,"y":0,"w":16,"h":16},)"
                                      << R"("green":{"x":16,"y":0,"w":16,"h":16},)"
                                      << R"("blue":{"x":32,"y":0,"w":16,"h":16},)"
                                      << R"("white":{"x":48,"y":0,"w":16,"h":16}}})";
  }

  // Runs one frame and reads it back.
  engine::CapturedImage DrawAndCapture() {
    Frames(1);
    std::string error;
    auto image = engine::ScreenCapture::Capture(*backend, error);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed capture is
    // recorded and an empty image goes back to the test.
    EXPECT_TRUE(image.has_value()) << error;
    return image ? *image : engine::CapturedImage{};
  }

  // Gives text such as "255,0,0", so a failed comparison prints the colour; alpha is left out.
  static std::string Rgb(const engine::CapturedImage& img, int x, int y) {
    auto p = img.Pixel(x, y);
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
  }

  std::unique_ptr<engine::OffscreenBackend> backend;
  std::unique_ptr<engine::RenderSystem> render;
  std::unique_ptr<engine::Atlas> atlas;
  std::filesystem::path dir;
  engine::Camera* camera = nullptr;
  bool fontsLoaded = false;
};

}  // namespace testing_support
