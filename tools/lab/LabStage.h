#pragma once

#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

class CharacterInformation;
class Controller;
namespace engine {
class PhysicsWorld;
class Rigidbody;
class Scene;
}  // namespace engine

// One stickman in a plain test arena: a wide flat floor whose top is y = 0, optionally a wall,
// the physics at a fixed step, and the player's controls bound to the stickman so scripts drive
// it exactly as a player's pad and buttons do.
class LabStage {
 public:
  struct Options {
    bool wall = false;
    float wallFace = -1.5f;  // z of the wall's face; the wall stands on the -z side of it
    float step = 1.0f / 60.0f;  // seconds per physics step
    float frame = 0.0f;         // seconds per rendered frame, the step kept; 0: one per step
    const engine::Template* stickman = nullptr;  // one with its fighting; null: the game's template
  };

  explicit LabStage(const Options& options);
  ~LabStage();
  LabStage(const LabStage&) = delete;
  LabStage& operator=(const LabStage&) = delete;

  // Instantiates the stickman template at a spot on the floor and brings it to life.
  CharacterInformation& Spawn(const engine::Vector3& position = {0, 0, 0});
  CharacterInformation& Stickman() const { return *stickman_; }
  Controller& Controls() const { return *controller_; }
  // The pad's knob at `x` radii to the side (+1: fully to screen-right), as a held finger.
  void HoldPad(float x);

  void Frame();
  void Frames(int n);
  void Seconds(float seconds);
  float Step() const { return options_.step; }
  float FrameTime() const { return options_.frame > 0.0f ? options_.frame : options_.step; }
  engine::Scene& Scene() const { return *scene_; }

  float HeadHeight() const;  // above the floor
  engine::Vector3 Main() const;
  // Bodies whose position or velocity is not finite right now.
  int NonFiniteBodies() const;
  float MaxAbsX() const;  // over the plane-locked bodies
  const std::vector<engine::Rigidbody*>& Bodies() const { return bodies_; }

  // The template every stage instantiates, read from the content folder once.
  static const engine::Template& GameTemplate();

 private:
  Options options_;
  std::unique_ptr<engine::Scene> scene_;
  std::unique_ptr<engine::PhysicsWorld> world_;
  CharacterInformation* stickman_ = nullptr;
  Controller* controller_ = nullptr;
  std::vector<engine::Rigidbody*> bodies_;
};
