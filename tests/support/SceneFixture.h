#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Prefs.h"

namespace testing_support {

// A fresh scene with a fixed 1/60 s frame, a seeded generator, a fixed local date and a
// throw-away in-memory preference store.
class SceneFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::ClearLines();
    engine::Random::InitState(12345);
    engine::Clock::SetSource([this] { return today; });
    engine::Prefs::OpenInMemory();
    scene = std::make_unique<engine::Scene>();
  }

  void TearDown() override {
    scene.reset();
    engine::Prefs::Close();
    engine::Clock::ResetSource();
    engine::Log::SetEcho(true);
  }

  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) scene->Frame(dt);
  }
  // Runs frames until `seconds` of real frame time have passed.
  void Seconds(float seconds, float dt = kFrame) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); }

  engine::LocalDate today{2026, 3, 7, 12, 0, 0};
  std::unique_ptr<engine::Scene> scene;
};

}  // namespace testing_support
