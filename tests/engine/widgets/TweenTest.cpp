/*
 * Plays position, scale and alpha tweens for a set time and checks the values they write to the
 * transform and the sprite. Sixty frames make one second here, so for a tween from 0 to 100 over
 * one second, x reads as the percentage played. A tween stays idle until PlayForward or
 * PlayReverse; ResetToBeginning only puts the starting value in place.
 */
#include <gtest/gtest.h>

#include "support/SceneFixture.h"
#include "engine/core/Time.h"
#include "engine/widgets/TweenAlpha.h"
#include "engine/widgets/TweenPosition.h"
#include "engine/widgets/TweenScale.h"
#include "engine/widgets/UISprite.h"

namespace {

using engine::Vector3;

class TweenTest : public testing_support::SceneFixture {
 protected:
  engine::TweenPosition* Move(bool realTime) {
    auto* t = scene->CreateObject("t")->AddComponent<engine::TweenPosition>();
    t->from = Vector3(0, 0, 0);
    t->to = Vector3(100, 0, 0);
    t->duration = 1.0f;
    t->ignoreTimeScale = realTime;
    Frames(1);
    return t;
  }
};

// A game-time tween stands still while the game is paused; a real-time one (menus over the
// paused game) keeps going.
TEST_F(TweenTest, GameTimeTweensStopAtTimeScaleZeroAndRealTimeOnesDoNot) {
  auto* game = Move(false);
  auto* real = Move(true);
  game->PlayForward();
  real->PlayForward();
  // These 15 frames bring both tweens to 25; the 30 at time scale zero carry only the real-time
  // one on, to 45 / 60 = 75%.
  Frames(15);
  engine::Time::SetTimeScale(0.0f);
  Frames(30);
  EXPECT_NEAR(game->transform->LocalPosition().x, 25.0f, 0.5f);
  EXPECT_NEAR(real->transform->LocalPosition().x, 75.0f, 0.5f);
  EXPECT_TRUE(game->IsPlaying());
  engine::Time::SetTimeScale(1.0f);
  // The game-time tween needs 45 more frames, so 50 run past its end, where it stops at exactly
  // 100.
  Frames(50);
  EXPECT_FLOAT_EQ(game->transform->LocalPosition().x, 100.0f);
  EXPECT_FALSE(game->IsPlaying());
}

TEST_F(TweenTest, ReverseResetAndFinishedEvent) {
  auto* t = Move(false);
  int finished = 0;
  t->onFinished.Subscribe([&] { ++finished; });
  t->ResetToBeginning();
  t->PlayForward();
  Seconds(1.2f);
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(t->transform->LocalPosition().x, 100.0f);
  t->PlayReverse();
  Frames(30);
  EXPECT_NEAR(t->transform->LocalPosition().x, 50.0f, 0.5f);
  // 30 + 40 frames exceed the 60 of the way back: x stops at 0, and the event fires for this end
  // too.
  Frames(40);
  EXPECT_FLOAT_EQ(t->transform->LocalPosition().x, 0.0f);
  EXPECT_EQ(finished, 2);
  // Resetting in reverse goes to the end the reverse play starts from, and stays idle.
  t->ResetToBeginning();
  EXPECT_FLOAT_EQ(t->transform->LocalPosition().x, 100.0f);
  Frames(10);
  EXPECT_FLOAT_EQ(t->transform->LocalPosition().x, 100.0f);
}

TEST_F(TweenTest, DelayCurveAndPingPong) {
  auto* t = Move(false);
  t->delay = 0.5f;
  t->curve = engine::Curve::EaseInOut(0, 0, 1, 1);
  t->style = engine::Tweener::Style::PingPong;
  t->ResetToBeginning();
  t->PlayForward();
  Seconds(0.5f);
  EXPECT_NEAR(t->transform->LocalPosition().x, 0.0f, 0.01f);
  Seconds(0.25f);
  EXPECT_LT(t->transform->LocalPosition().x, 25.0f);  // eased: slow at the start
  // Two seconds in all, less the 0.5 s delay, leave 1.5 s of play: one second out and half a
  // second back, where the eased curve also passes 50.
  Seconds(1.25f);  // forward to the end and half way back
  EXPECT_NEAR(t->transform->LocalPosition().x, 50.0f, 1.0f);
  EXPECT_TRUE(t->IsPlaying());
}

TEST_F(TweenTest, ScaleAndAlphaReachTheirTargets) {
  engine::GameObject* go = scene->CreateObject("w");
  auto* sprite = go->AddComponent<engine::UISprite>();
  auto* scale = go->AddComponent<engine::TweenScale>();
  auto* alpha = go->AddComponent<engine::TweenAlpha>();
  scale->from = Vector3(0, 0, 1);
  scale->to = Vector3(2, 2, 1);
  alpha->from = 0.0f;
  alpha->to = 1.0f;
  alpha->duration = scale->duration = 0.5f;
  scale->ResetToBeginning();
  alpha->ResetToBeginning();
  // No frame has run yet: the reset itself writes the from value to the sprite.
  EXPECT_FLOAT_EQ(sprite->alpha, 0.0f);
  scale->PlayForward();
  alpha->PlayForward();
  Seconds(0.25f);
  EXPECT_NEAR(go->transform.LocalScale().x, 1.0f, 0.05f);
  EXPECT_NEAR(sprite->alpha, 0.5f, 0.05f);
  Seconds(0.5f);
  EXPECT_EQ(go->transform.LocalScale(), Vector3(2, 2, 1));
  EXPECT_FLOAT_EQ(sprite->alpha, 1.0f);
}

}  // namespace
