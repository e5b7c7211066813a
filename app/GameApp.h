#pragma once

#include <optional>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/PrefsCommitter.h"
#include "engine/render/RenderSystem.h"

class AppAssets;
class Game;
class MatchAutoplay;
class VersusDirector;
namespace engine {
class RenderTarget;
}

// The running game: its systems, its one scene and the director. The desktop program and the
// level soak build it the same way, so a seeded soak level replays exactly in the game.
class GameApp {
 public:
  struct Settings {
    bool headless = true;
    bool autoplay = false;
    bool developerKeys = false;
    std::optional<int> startLevel;  // quick play starts at this level (a developer option)
    std::string screen;             // a menu screen opened once the menu is up (a developer option)
    std::string versusDemo;         // a stage of local versus to show (a developer option, VersusDemo)
    engine::RenderTarget* target = nullptr;  // none: nothing is drawn
  };

  // Throws engine::ContentError for a broken content file and std::runtime_error for missing
  // fonts, each with the message for the player.
  GameApp(const AppAssets& assets, const Settings& settings);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // The templates this game registers (weapons, shots, stickmen, arenas) capture its assets; they
  // go after everything else, once nothing built from them is left.
  engine::TemplateLibrary::Scope templates;
  // Systems first and the scene last: the scene's objects unhook from the systems as they go.
  engine::InputSystem input;
  engine::AudioSystem audio;
  engine::RenderSystem render;
  engine::PhysicsWorld physics;
  engine::Scene scene;
  engine::PrefsCommitter committer;
  Game* director = nullptr;
  MatchAutoplay* autoplay = nullptr;  // only in autoplay runs
  VersusDirector* versus = nullptr;   // local versus, opened from the menu
};
