#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "character/CharacterStayInDimension.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {
class ContentNode;
}

// The stickman template's content, read and checked once at start-up: a table of bones and the
// values of every component. Positions are in the template's frame: the feet stand on y = 0,
// the stickman faces +z.
struct StickmanRecipe {
  enum class Shape { Capsule, Sphere, Box };

  struct Joint {
    std::string parent;       // the bone it hangs from
    engine::Vector3 anchor;   // template frame
    engine::Vector3 axis{1, 0, 0};       // twist axis, the bone's own frame
    engine::Vector3 swingAxis{0, 1, 0};  // the bone's own frame
    // Degrees from the standing pose: how far the bone's up axis is tipped towards the way the
    // stickman faces, less its parent's tip. A knee bends positive, a thigh raised forward negative.
    float lowTwist = 0.0f, highTwist = 0.0f;
    float swing1 = 0.0f, swing2 = 0.0f;       // degrees
    float spring = 0.0f, damper = 0.0f;       // twist-limit spring; 0 makes hard limits
  };

  struct Bone {
    std::string name;
    Shape shape = Shape::Capsule;
    float radius = 0.05f;            // capsule and sphere
    float length = 0.0f;             // capsule: between the two joint ends, caps not included
    engine::Vector3 size;            // box
    engine::Vector3 center;          // template frame
    float mass = 1.0f;               // kilograms
    float angularDrag = 0.05f;       // per second
    float drag = 0.0f;               // per second, on the velocity while alive
    float limpAngularDrag = 0.05f;   // per second, once dead
    float friction = 0.6f;
    engine::RigidbodyConstraints constraints = engine::RigidbodyConstraints::None;
    std::optional<Joint> joint;
    bool part = false;          // carries a CharacterPart
    bool isHead = false;
    bool groundSensor = false;  // carries a PartCheckCollision
    std::optional<CharacterStayInDimension::Type> stay;
  };

  struct Particles {
    int burstCount = 10;
    float emissionRate = 0.0f;
    bool looping = false;
    engine::Vector2 lifetime{0.3f, 0.6f};
    engine::Vector2 speed{1.0f, 3.0f};
    engine::Vector2 size{0.05f, 0.1f};
    float gravityModifier = 0.0f;
    float drag = 0.0f;
    float coneAngle = 30.0f;
    engine::Color startColor = engine::Color::White();
    engine::Color endColor = engine::Color::White().WithAlpha(0.0f);
    std::string follow;  // bone the effect rides along with; empty: placed where it plays
  };

  struct Costume {
    int outfit = 0;  // OutfitData::id
    std::string sprite;
    engine::Color color = engine::Color::White();
    engine::Vector2 size;    // in head diameters
    engine::Vector2 offset;  // in head diameters from the head's centre: x forward, y up
  };

  std::string name;
  std::vector<Bone> bones;
  std::map<std::string, std::string> roles;  // role -> bone
  std::vector<std::string> rigsToDown;

  engine::Curve standForceCurve;  // head-to-ground distance (units) -> lift
  float standForceMultiplier = 1.0f;
  float gravityForceMultiplayer = 1.0f;
  engine::Vector3 kneeForce;          // newtons, world axes, on each knee body while standing
  engine::Vector3 kneeRelativeForce;  // newtons, the knee body's own axes (+z: the way it faces)
  float balanceForce = 1.0f;
  float stepTorque = 0.0f, stepForce = 0.0f, legAngle = 70.0f, switchTime = 0.3f;
  float forceMultiplier = 0.0f, jumpForceMultiplier = 0.0f, jumpTime = 0.5f;
  float rotationForce = 0.0f;
  float maxHealth = 100.0f, headshotMultiplier = 1.8f;

  float punchForce = 0.0f, punchTime = 0.3f, punchReach = 0.25f, punchDamage = 15.0f, punchKnockback = 1125.0f;
  engine::Curve punchCurve;
  float punchRange = 1.2f, gunRange = 6.0f;
  engine::Vector3 aimOffset;  // from the main body to the aim origin
  float aimAccuracy = 2.0f;

  float lineWidth = 0.1f;  // world units
  std::vector<std::vector<std::string>> lines;  // "Bone.Top", "Bone.Bottom" or "Bone"
  std::string headSprite = "head";
  float headDiameter = 0.3f;  // world units
  float hitTime = 0.5f;       // seconds
  std::string barSprite = "white", barBackSprite = "white";
  engine::Vector3 barOffset;  // above the head
  engine::Vector2 barSize{0.3f, 0.3f};  // world units at a bar scale of 1
  engine::Color barBackColor{0, 0, 0, 0.5f};
  std::map<std::string, Particles> particles;  // by CharacterParticles field
  std::map<std::string, std::string> sounds;   // hub clip -> sound name
  std::vector<Costume> costumes;

  // Throws engine::ContentError naming the file and the field.
  static StickmanRecipe Parse(const engine::ContentNode& root);
  const Bone* FindBone(const std::string& boneName) const;
  // The bone a role names; the role must be present.
  const std::string& Role(const std::string& role) const { return roles.at(role); }
};
