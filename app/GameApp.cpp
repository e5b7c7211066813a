/*
 * Joins the systems, the loaded assets and the game content into one scene, and takes them apart
 * again. The constructor gives the renderer its atlas and fonts, adds the systems, lets
 * GameStartup build the director, and then adds the helper objects the settings ask for. Those
 * helpers come last because they are handed pointers to what the build produced. A failure on the
 * way leaves as an exception.
 */
#include "GameApp.h"

#include <stdexcept>
#include <string>

#include "AppAssets.h"
#include "art/BackgroundCount.h"
#include "engine/platform/ContentNode.h"
#include "engine/platform/Paths.h"
#include "match/Game.h"
#include "match/MatchAutoplay.h"
#include "startup/GameData.h"
#include "startup/GameStartup.h"
#include "ui/DevScreenOpener.h"
#include "ui/MenuUI.h"
#include "VersusDemo.h"
#include "versus/JoinScreen.h"
#include "versus/VersusDirector.h"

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
  // Both lookups hold a reference to the assets, not a copy, so the AppAssets must outlive this
  // object; main declares it first for that reason.
  game.sounds = [&assets](const std::string& name) { return assets.sounds.Get(name); };
  game.music = [&assets](const std::string& name) { return assets.music.Get(name); };
  game.autoplay = settings.autoplay;
  game.developerKeys = settings.developerKeys;
  game.headless = settings.headless;
  game.userSettingsFile = (engine::Paths::DataDir() / "settings.json").string();
  {
    // Every field of the content the game loads is read by something; one nothing read is a typo
    // ("rewardz") or a leftover, and stops the start naming the file and the field.
    engine::ContentReadCheck contentCheck;
    director = GameStartup::Build(scene, game);
    contentCheck.Finish();
  }
  // This can come back null, hence the checks before the versus demo and in the pause handler.
  versus = scene.FindObjectOfType<VersusDirector>();
  // Tests whether a level was given, not its value, so level 0 is applied too.
  if (settings.startLevel) director->Session().SetLevel(*settings.startLevel);
  if (!settings.screen.empty()) {
    auto* opener = scene.CreateObject("Screen opener")->AddComponent<DevScreenOpener>();
    opener->menu = director->menuUI;
    opener->screen = settings.screen;
  }
  if (!settings.versusDemo.empty() && versus) {
    auto* demo = scene.CreateObject("Versus demo")->AddComponent<VersusDemo>();
    demo->game = director;
    demo->versus = versus;
    demo->join = scene.FindObjectOfType<JoinScreen>(true);
    demo->stage = settings.versusDemo;
  }
  if (settings.autoplay) {
    autoplay = scene.CreateObject("Autoplay")->AddComponent<MatchAutoplay>();
    autoplay->game = director;
  }
  // Focus loss, minimising and going to the background pause a match in progress.
  input.Lifecycle().onPause.Subscribe([this](engine::PauseReason) {
    // Looked up when the event arrives, since there may be no Game at that moment.
    if (Game::instance) Game::instance->PauseForLifecycle();
    if (versus) versus->PauseForLifecycle();
  });
}

GameApp::~GameApp() {
  // The objects go while the systems are still attached, so they can unhook themselves; the
  // systems then leave in the reverse of the order they were added.
  scene.DestroyAllImmediate();
  scene.RemoveSystem(&committer);
  scene.RemoveSystem(&render);
  scene.RemoveSystem(&physics);
  scene.RemoveSystem(&input);
}
