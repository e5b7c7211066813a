#pragma once

#include <vector>

namespace engine {

// A value curve of keyframes joined by cubic Hermite segments. Outside the first and last key
// the curve holds the end values.
class Curve {
 public:
  struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving the key
  };

  Curve() = default;
  explicit Curve(std::vector<Keyframe> keys);

  static Curve Linear(float t0, float v0, float t1, float v1);
  static Curve Constant(float value);
  static Curve EaseInOut(float t0, float v0, float t1, float v1);

  void AddKey(Keyframe key);
  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
