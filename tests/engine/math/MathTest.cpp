/*
 * Fixes the conventions of the math types: rounding, sign, rotation order and direction, angles in
 * degrees, and curve evaluation. Rotations are compared by the angle between them, because
 * different Euler triples, or a quaternion and its negative, can describe the same rotation.
 */
#include <gtest/gtest.h>

#include "engine/math/Curve.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathfTest, RoundingSendsHalvesToTheEvenNeighbourAndSignOfZeroIsPlus) {
  // Only exact halves go to the even neighbour: 1.5 and 2.5 both give 2, while 2.4999 and 2.5001
  // round to the nearest integer as usual.
  const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {195.3125, 195}};
  for (auto [v, want] : cases) EXPECT_EQ(engine::Mathf::RoundToInt(v), want) << v;
  EXPECT_EQ(engine::Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(engine::Mathf::Sign(-0.0001f), -1.0f);
}

TEST(QuaternionTest, EulerRoundTripsAndAppliesZThenXThenY) {
  const Vector3 cases[] = {{10, 20, 30}, {0, 90, 0}, {45, 0, 0}, {0, 0, 270}, {350, 180, 5}};
  for (const Vector3& e : cases) {
    Quaternion q = Quaternion::Euler(e);
    Quaternion back = Quaternion::Euler(q.EulerAngles());
    EXPECT_LT(Quaternion::Angle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
  }
  // Yaw 90 about +y takes forward (+z) to +x.
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
  Quaternion q = Quaternion::Euler(30, 60, 90);
  // The rightmost factor acts first: 90 about z, then 30 about x, then 60 about y.
  Quaternion manual = Quaternion::AngleAxis(60, Vector3::Up()) * Quaternion::AngleAxis(30, Vector3::Right()) *
                      Quaternion::AngleAxis(90, Vector3::Forward());
  EXPECT_LT(Quaternion::Angle(q, manual), 0.01f);
}

TEST(QuaternionTest, LookRotationAngleAxisAndAngles) {
  Quaternion look = Quaternion::LookRotation({0, 0, -1});
  ExpectNear(look * Vector3::Forward(), {0, 0, -1});
  ExpectNear(look * Vector3::Up(), {0, 1, 0});
  // Forward along +y would be parallel to an up of +y, so another up is passed to settle the roll.
  Quaternion up = Quaternion::LookRotation({0, 1, 0}, {0, 0, 1});
  ExpectNear(up * Vector3::Forward(), {0, 1, 0});
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(70, {1, 1, 0})), 70, 1e-3);
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 1, 0}), 90, 1e-4);
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {-1, 0, 0}), 180, 1e-3);
  // A zero vector has no direction; the result is 0 and not NaN.
  EXPECT_EQ(Vector3::Angle({0, 0, 0}, {1, 0, 0}), 0);
  // The cross product of +z and +y is -x, opposite to the given axis, hence the minus sign.
  EXPECT_NEAR(Vector3::SignedAngle({0, 0, 1}, {0, 1, 0}, {1, 0, 0}), -90, 1e-3);
}

TEST(CurveTest, HermiteSegmentsAndClampedEnds) {
  engine::Curve linear = engine::Curve::Linear(0, 0, 2, 10);
  EXPECT_FLOAT_EQ(linear.Evaluate(1), 5);
  EXPECT_FLOAT_EQ(linear.Evaluate(-3), 0);
  EXPECT_FLOAT_EQ(linear.Evaluate(9), 10);
  engine::Curve ease = engine::Curve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
  engine::Curve tangents({{0, 0, 0, 4}, {1, 1, 0, 0}});
  // The out-tangent of 4 adds about 0.32 at 0.1, on top of 0.03 from the end value.
  EXPECT_GT(tangents.Evaluate(0.1f), 0.25f) << "a steep out-tangent rises fast";
  EXPECT_FLOAT_EQ(engine::Curve().Evaluate(1), 0);
}

}  // namespace
