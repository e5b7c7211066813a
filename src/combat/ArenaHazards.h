#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class ContentNode;
class GameObject;
}  // namespace engine

// The hazards of one arena as its content lists them, with the numbers and looks every hazard of
// a kind shares (content/arenas/hazards.json), and the objects that carry them.
class ArenaHazards {
 public:
  enum class Kind { Laser, LaserTurret, DamagingSurface };

  struct Beam {
    float width = 0.0f, glowWidth = 0.0f, endSize = 0.0f;  // world units
    engine::Color color, glowColor, endColor;
  };
  struct Hazard {
    Kind kind = Kind::Laser;
    std::string name;
    engine::Vector3 center;  // the emitter, the turret's centre or the surface's middle
    float angle = 0.0f;      // degrees; 0 points to screen-right, 90 up
    float maxLaserDistance = 0.0f;
    bool turns = false;
    float turnSpeed = 0.0f, turnFrom = 0.0f, turnTo = 0.0f;  // degrees per second, degrees
    float damage = 0.0f, stayPerSecond = 0.0f, missReach = 0.0f;
    float muzzle = 0.0f, bodySize = 0.0f;  // world units: centre to emitter, drawn size
    engine::Vector3 size;                  // a surface's box
    std::string sprite;
    float tileWidth = 0.0f, tileHeight = 0.0f;  // world units of one picture along a surface
    Beam beam;
  };

  // `list` is an arena's "hazards" array, `shared` the kinds' file. A broken entry throws a
  // ContentError naming the file and the field.
  static std::vector<Hazard> Read(const engine::ContentNode& list, const engine::ContentNode& shared);
  static void Build(const std::vector<Hazard>& hazards, engine::GameObject& root);
};
