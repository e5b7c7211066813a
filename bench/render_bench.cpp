/*
 * Measures the time to draw one fixed, fairly busy scene in software. Setup builds the background
 * and atlas in memory, fills a scene with lines, sprites, widgets and particles, then runs two
 * scene frames and one untimed draw. The loop changes a single label and times DrawFrame alone; it
 * never runs scene.Frame, so game updates stay out of the result.
 */
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>

#include "BenchStats.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/UISprite.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

constexpr const char* kFontDir = TUMBRA_FONT_DIR;

// A full-screen gradient standing in for a background picture.
std::unique_ptr<engine::Texture> Backdrop() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 720; ++y) {
    // Rows are found through pitch, in bytes, because SDL may pad a row beyond its pixel data.
    auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    // Both ramps stay within a byte: red runs from 80 to 199 (80 + 719 / 6), green from 60 to 139
    // (60 + 1279 / 16).
    for (int x = 0; x < 1280; ++x) row[x] = SDL_MapRGBA(s->format, 80 + y / 6, 60 + x / 16, 120, 255);
  }
  return std::make_unique<engine::Texture>(s);
}

// A disc for heads and a panel for widgets.
std::unique_ptr<engine::Atlas> SmallAtlas() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 64; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < 128; ++x) {
      // The disc is centred on (32, 32) and covers x from 3 to 61 on its middle row, leaving a
      // transparent rim inside its 64-pixel cell. The right half is opaque throughout.
      bool disc = x < 64 && (x - 32) * (x - 32) + (y - 32) * (y - 32) < 30 * 30;
      row[x] = SDL_MapRGBA(s->format, 255, 255, 255, disc || x >= 64 ? 255 : 0);
    }
  }
  std::unordered_map<std::string, engine::AtlasSprite> sprites{{"head", {0, 0, 64, 64}}, {"panel", {64, 0, 64, 64}}};
  return std::make_unique<engine::Atlas>(std::make_unique<engine::Texture>(s), std::move(sprites));
}

// One 1280 x 720 frame in software: a background, four stickmen of ten thick round-capped
// lines and a head each, 60 labelled widgets (one counter changes every frame) and 200
// particles.
void RenderFrame(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::OffscreenBackend backend;
  auto background = Backdrop();
  auto atlas = SmallAtlas();
  engine::RenderSystem render(&backend);
  // Drawing is left to the explicit DrawFrame calls, so the scene frames run in setup add no draws
  // to the count.
  render.SetDrawEveryFrame(false);
  render.SetBackground(background.get());
  render.SetAtlas(atlas.get());
  std::string error;
  bool fonts = render.Text().SetFonts(std::string(kFontDir) + "/DejaVuSans.ttf",
                                      std::string(kFontDir) + "/DejaVuSans-Bold.ttf", error);
  if (!fonts) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Scene scene;
  scene.AddSystem(&render);
  engine::GameObject* cam = scene.CreateObject("Main Camera");
  // The figures lie in the plane x = 0, spread along z and y, so the camera stands off along x and
  // takes a quarter turn about y to face them.
  cam->transform.SetPosition(Vector3(-10, 0, 0));
  cam->transform.SetRotation(engine::Quaternion::Euler(0, 90, 0));
  cam->AddComponent<engine::Camera>();

  const Color colours[4] = {{0.1f, 0.7f, 0.65f, 1}, {0.9f, 0.3f, 0.25f, 1}, {1, 0.8f, 0.2f, 1}, {0.95f, 0.93f, 0.86f, 1}};
  for (int m = 0; m < 4; ++m) {
    // Spaces the four figures evenly about the centre: z = 4.5, 1.5, -1.5, -4.5.
    float z = 4.5f - 3.0f * m;
    for (int l = 0; l < 10; ++l) {
      auto* line = scene.CreateObject("limb")->AddComponent<engine::LineRenderer>();
      float a = 0.6f * l;
      Vector3 start(0, -1.0f + 0.2f * (l % 5), z);
      line->positions = {start, start + Vector3(0, 0.5f * std::cos(a), 0.5f * std::sin(a)),
                         start + Vector3(0, 0.9f * std::cos(a + 0.4f), 0.9f * std::sin(a + 0.4f))};
      line->SetWidth(l % 2 ? 0.2f : 0.29f);
      line->SetColor(l % 2 ? colours[m] : Color(0.1f, 0.1f, 0.15f, 1));
      line->sortingOrder = l % 2;
    }
    auto* head = scene.CreateObject("head")->AddComponent<engine::SpriteRenderer>();
    head->sprite = "head";
    head->size = Vector2(0.7f, 0.7f);
    head->color = colours[m];
    head->transform->SetPosition(Vector3(0, 0.6f, z));
  }

  engine::GameObject* rootObject = scene.CreateObject("UI Root");
  rootObject->AddComponent<engine::UIRoot>();
  engine::Label* counter = nullptr;
  for (int i = 0; i < 60; ++i) {
    engine::GameObject* w = scene.CreateObject("widget", &rootObject->transform);
    // Eleven columns, filled row by row. For i = 59 the column is 4 and the row 5, giving (-112,
    // -250). The 112 step leaves 8 units between panels 104 wide.
    w->transform.SetLocalPosition(Vector3(-560.0f + 112.0f * (i % 11), 300.0f - 110.0f * (i / 11), 0));
    auto* panel = w->AddComponent<engine::UISprite>();
    panel->spriteName = "panel";
    panel->size = Vector2(104, 48);
    panel->color = Color(0.15f, 0.17f, 0.25f, 0.85f);
    auto* label = scene.CreateObject("text", &w->transform)->AddComponent<engine::Label>();
    // Two labels in three carry colour markup, so both tagged and plain text are drawn.
    label->text = i % 3 ? "[FFD23FFF]x" + std::to_string(i) + "[-] coins" : "Level " + std::to_string(i);
    label->fontSize = 20;
    label->depth = 1;
    if (i == 0) counter = label;
  }

  auto* sparks = scene.CreateObject("sparks")->AddComponent<engine::ParticleSystem>();
  sparks->burstCount = 200;
  sparks->maxParticles = 200;
  // A lifetime this long keeps the burst from expiring, so the particle load stays constant.
  sparks->lifetime = {1e6f, 1e6f};
  sparks->startSpeed = {0.5f, 3.0f};
  sparks->coneAngle = 180.0f;
  sparks->startSize = {0.1f, 0.3f};
  scene.Frame(1.0f / 60.0f);
  sparks->Play();
  // A second frame after Play lets the particle system update before anything is drawn.
  scene.Frame(1.0f / 60.0f);
  render.DrawFrame();

  BenchStats stats(state);
  int frame = 0;
  for (auto _ : state) {
    // New text on each pass keeps the counter from being drawn from an unchanged string; the
    // assignment itself is outside the timed call.
    counter->text = std::to_string(frame++);
    stats.Time([&] { render.DrawFrame(); });
  }
  state.counters["text_entries"] = static_cast<double>(render.Text().Size());
  // The extra one accounts for the draw made before the loop: 300 iterations make 301 draws.
  state.counters["draw_calls_per_frame"] = static_cast<double>(render.GetCanvas()->DrawCalls()) / (frame + 1);
  scene.DestroyAllImmediate();
  scene.RemoveSystem(&render);
}
BENCHMARK(RenderFrame)->Name("render/frame")->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
