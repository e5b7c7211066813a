#include "GameApp.h"

#include <stdexcept>
#include <string>

#include "AppAssets.h"
#include "art/BackgroundCount.h"
#include "engine/platform/Paths.h"
#include "match/Game.h"
#include "match/MatchAutoplay.h"
#include "startup/GameData.h"
#include "startup/GameStartup.h"
#include "ui/DevScreenOpener.h"
#include "ui/MenuUI.h"

GameApp::GameApp(const AppAssets& assets, const Settings& settings)
    : audio(settings.headless ? engine::AudioSystem::Output::Silent : engine::AudioSystem::Output::Device),
      render(settings.target) {
  // Headless runs draw only the frame a screenshot asks for.
  render.SetDrawEveryFrame(!settings.headless);
  render.SetAtlas(assets.GetAtlas());
  std::string error;
  if (!render.Text().SetFonts(GameData::RegularFont(), GameData::BoldFont(), error))
    throw std::runtime_error(error);

  scene.AddSystem(&input);
  scene.AddSystem(&physics);
  scene.AddSystem(&render);
  scene.AddSystem(&committer);
  GameStartup::Settings game;
  game.contentDir = GameData::ContentDir();
  for (int i = 0; i < kBackgroundCount; ++i) game.backgrounds.push_back(assets.Background(i));
  game.sounds = [&assets](const std::string& name) { return assets.sounds.Get(name); };
  game.music = [&assets](const std::string& name) { return assets.music.Get(name); };
  game.autoplay = settings.autoplay;
  game.developerKeys = settings.developerKeys;
  game.headless = settings.headless;
  game.userSettingsFile = (engine::Paths::DataDir() / "settings.json").string();
  director = GameStartup::Build(scene, game);
  if (settings.startLevel) director->Session().SetLevel(*settings.startLevel);
  if (!settings.screen.empty()) {
    auto* opener = scene.CreateObject("Screen opener")->AddComponent<DevScreenOpener>();
    opener->menu = director->menuUI;
    opener->screen = settings.screen;
  }
  if (settings.autoplay) {
    autoplay = scene.CreateObject("Autoplay")->AddComponent<MatchAutoplay>();
    autoplay->game = director;
  }
  // Focus loss, minimising and going to the background pause a match in progress.
  input.Lifecycle().onPause.Subscribe([](engine::PauseReason) {
    if (Game::instance) Game::instance->PauseForLifecycle();
  });
}

GameApp::~GameApp() {
  scene.DestroyAllImmediate();
  scene.RemoveSystem(&committer);
  scene.RemoveSystem(&render);
  scene.RemoveSystem(&physics);
  scene.RemoveSystem(&input);
}
