#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "match/Game.h"

namespace engine {
class AudioClip;
class ContentNode;
class Scene;
class Texture;
}  // namespace engine

// Builds the game's one scene: the catalogue, the arenas and the stickman template from content,
// the camera, the screens, the services and the director wired to them all; the player's key and
// pad bindings go to the current input system. A broken content file throws engine::ContentError
// naming the file and the field.
class GameStartup {
 public:
  struct Settings {
    std::string contentDir;
    std::vector<engine::Texture*> backgrounds;  // kBackgroundCount pictures; not owned
    std::function<std::shared_ptr<engine::AudioClip>(const std::string&)> sounds;
    // The music tracks by name; none (or null) plays no music.
    std::function<std::shared_ptr<engine::AudioClip>(const std::string&)> music;
    bool autoplay = false;  // the player's slot plays itself
    bool developerKeys = false;
    bool headless = false;  // no desktop to show a dialog on or open a folder in
    // The player's own settings.json, overriding content/settings.json; empty for none.
    std::string userSettingsFile;
  };

  static Game* Build(engine::Scene& scene, const Settings& settings);
  // The director's tuning from the content of match.json; every field is required.
  static Game::Tuning ReadTuning(const engine::ContentNode& match);
};
