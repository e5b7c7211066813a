#pragma once

#include <memory>

// Bullet alone stepping the scene of physics/match_step_raw (four of the game's stickmen, props,
// a floor and walls, built body by body as the layer builds them), for cases in other files that
// report their time against it under the same load of the machine.
class RawMatch {
 public:
  RawMatch();
  ~RawMatch();
  RawMatch(const RawMatch&) = delete;
  RawMatch& operator=(const RawMatch&) = delete;

  // Drives and steps the scene once; returns the microseconds of the step alone.
  double StepMicroseconds();

 private:
  struct Scene;
  std::unique_ptr<Scene> scene_;
};
