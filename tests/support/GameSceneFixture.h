#pragma once

#include <memory>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/InputSystem.h"
#include "match/Game.h"
#include "startup/GameStartup.h"
#include "support/SceneFixture.h"

namespace testing_support {

// The whole game scene, headless, with the real stickmen and physics, as the start-up builds it.
// The computer's stickmen do not fight: the tests decide who dies.
class GameSceneFixture : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    physics = std::make_unique<engine::PhysicsWorld>();
    input = std::make_unique<engine::InputSystem>();
    scene->AddSystem(input.get());
    scene->AddSystem(physics.get());
    GameStartup::Settings settings;
    settings.contentDir = TUMBRA_CONTENT_DIR;
    settings.sounds = [](const std::string&) { return nullptr; };
    game = GameStartup::Build(*scene, settings);
    // Enemies that fight each other would clear waves on their own.
    game->AllowComputer = false;
  }
  void TearDown() override {
    scene->DestroyAllImmediate();
    scene->RemoveSystem(physics.get());
    scene->RemoveSystem(input.get());
    SceneFixture::TearDown();
  }

  std::unique_ptr<engine::PhysicsWorld> physics;
  std::unique_ptr<engine::InputSystem> input;
  Game* game = nullptr;
};

}  // namespace testing_support
