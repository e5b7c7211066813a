/*
 * Checks when each kind of coroutine wait resumes, and what ends coroutines and delayed calls
 * early. Runner's coroutines write to its log as they go, so a test starts one, steps frames and
 * compares the log. Starting runs the body at once up to its first wait; the scene's scheduler
 * resumes it from there. Delayed calls are kept apart from coroutines and count in `invoked`
 * instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Invoke.h"
#include "engine/core/Time.h"
#include "support/SceneFixture.h"

using engine::Coroutine;

namespace {

struct Runner : engine::Behaviour {
  std::vector<std::string> log;
  int invoked = 0;

  Coroutine GameWait(float s) {
    co_await engine::WaitForSeconds{s};
    log.push_back("game");
  }
  Coroutine RealWait(float s) {
    co_await engine::WaitForSecondsRealtime{s};
    log.push_back("real");
  }
  // Logs before it waits, so the first entry is made inside StartCoroutine and the last wait is
  // followed by none.
  Coroutine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      log.push_back(std::string("f").append(std::to_string(engine::Time::FrameCount())));
      co_await engine::NextFrame{};
    }
  }
  Coroutine Steps(int n) {
    for (int i = 0; i < n; ++i) {
      co_await engine::WaitForFixedUpdate{};
      log.push_back(std::string("s").append(std::to_string(engine::Time::FixedStepCount())));
    }
  }
  Coroutine EndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    log.push_back(std::string("end").append(std::to_string(engine::Time::FrameCount())));
  }
  Coroutine Inner() {
    log.push_back("inner-start");
    co_await engine::WaitForSeconds{0.1f};
    log.push_back("inner-end");
  }
  Coroutine Outer() {
    log.push_back("outer-start");
    co_await Inner();
    log.push_back("outer-end");
  }
  Coroutine Forever() {
    // Never ends by itself, so only the loss of its object can take it out of the scheduler.
    for (;;) co_await engine::NextFrame{};
  }
  void Delayed() { ++invoked; }
};

class CoroutineTest : public testing_support::SceneFixture {
 protected:
  Runner* MakeRunner() { return scene->CreateObject("r")->AddComponent<Runner>(); }
};

TEST_F(CoroutineTest, GameTimeWaitsStopAtTimeScaleZeroAndRealTimeWaitsDoNot) {
  Runner* r = MakeRunner();
  r->StartCoroutine(r->GameWait(0.5f));
  r->StartCoroutine(r->RealWait(0.5f));
  engine::Time::SetTimeScale(0.0f);
  // Sixty frames are about a second of real time, twice the wait, while game time stands still.
  // The game wait then still needs its full half second, 30 frames at 1/60 s.
  Frames(60);
  EXPECT_EQ(r->log, std::vector<std::string>{"real"});
  engine::Time::SetTimeScale(1.0f);
  Frames(31);
  EXPECT_EQ(r->log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(CoroutineTest, GameWaitEndsOnTheFrameItsTimeIsReached) {
  Runner* r = MakeRunner();
  r->StartCoroutine(r->GameWait(0.5f));
  // 29 frames make about 0.483 s, just short; the 30th reaches 0.5 s.
  Frames(29);
  EXPECT_TRUE(r->log.empty());
  Frames(1);
  EXPECT_EQ(r->log.size(), 1u);
}

TEST_F(CoroutineTest, SequenceRunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
  Runner* r = MakeRunner();
  r->StartCoroutine(r->Frames(3));
  EXPECT_EQ(r->log, std::vector<std::string>{"f0"});
  // This steps the scene, unlike Runner's coroutine of the same name. Frames 1 and 2 log; the
  // third only resumes the last wait and lets the loop end.
  Frames(3);
  EXPECT_EQ(r->log, (std::vector<std::string>{"f0", "f1", "f2"}));
}

TEST_F(CoroutineTest, FixedWaitsResumeOncePerPhysicsStep) {
  Runner* r = MakeRunner();
  r->StartCoroutine(r->Steps(4));
  Frames(1, 1 / 30.f);  // two steps
  EXPECT_EQ(r->log, (std::vector<std::string>{"s1", "s2"}));
  // One physics step fits in each 1/60 s frame, so these two add s3 and s4.
  Frames(2, 1 / 60.f);
  EXPECT_EQ(r->log, (std::vector<std::string>{"s1", "s2", "s3", "s4"}));
}

TEST_F(CoroutineTest, EndOfFrameWaitResumesInTheSameFrameAfterRendering) {
  Runner* r = MakeRunner();
  // Brings the frame count to 1 before the wait starts. The next frame is 2, so "end2" means the
  // wait ended within it; a frame later would give "end3".
  Frames(1);
  r->StartCoroutine(r->EndOfFrame());
  Frames(1);
  EXPECT_EQ(r->log, std::vector<std::string>{"end2"});
}

TEST_F(CoroutineTest, AwaitedSequenceRunsToItsEndBeforeTheCallerGoesOn) {
  Runner* r = MakeRunner();
  r->StartCoroutine(r->Outer());
  EXPECT_EQ(r->log, (std::vector<std::string>{"outer-start", "inner-start"}));
  // The inner wait of 0.1 s takes about 6 frames, so 7 are enough for both to finish.
  Frames(7);
  EXPECT_EQ(r->log, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
}

TEST_F(CoroutineTest, StoppingASequenceDoesNotCancelADelayedCall) {
  Runner* r = MakeRunner();
  engine::CoroutineHandle h = r->StartCoroutine(r->GameWait(0.2f));
  // Same owner and same delay as the coroutine, so only the kind of call sets them apart when one
  // is stopped.
  engine::Invoke(r, &Runner::Delayed, 0.2f);
  r->StopCoroutine(h);
  // Stopping also empties the caller's handle.
  EXPECT_FALSE(h);
  Frames(20);
  EXPECT_TRUE(r->log.empty());
  EXPECT_EQ(r->invoked, 1);
}

TEST_F(CoroutineTest, CancelledDelayedCallNeverRuns) {
  Runner* r = MakeRunner();
  engine::Invoke(r, &Runner::Delayed, 0.2f);
  EXPECT_TRUE(engine::IsInvoking(r, &Runner::Delayed));
  engine::CancelInvoke(r, &Runner::Delayed);
  // Well past the 12 frames the delay would have taken.
  Frames(30);
  EXPECT_EQ(r->invoked, 0);
  EXPECT_FALSE(engine::IsInvoking(r, &Runner::Delayed));
}

TEST_F(CoroutineTest, SequencesDieWithTheirObjectDeactivatedOrDestroyed) {
  Runner* a = MakeRunner();
  Runner* b = MakeRunner();
  engine::CoroutineHandle ha = a->StartCoroutine(a->Forever());
  engine::CoroutineHandle hb = b->StartCoroutine(b->Forever());
  auto& sched = scene->Coroutines();
  EXPECT_TRUE(sched.IsRunning(ha));
  // Deactivating ends the coroutine at once, with no frame in between; the destroyed object's is
  // checked after one frame.
  a->gameObject->SetActive(false);
  EXPECT_FALSE(sched.IsRunning(ha));
  engine::Destroy(b->gameObject);
  Frames(1);
  EXPECT_FALSE(sched.IsRunning(hb));
  // Ended coroutines must leave the scheduler, not just stop being reported as running.
  EXPECT_EQ(sched.Count(), 0u);
}

TEST_F(CoroutineTest, DelayedCallOfADestroyedTargetIsDropped) {
  Runner* r = MakeRunner();
  engine::Invoke(r, &Runner::Delayed, 0.1f);
  engine::Destroy(r->gameObject);
  Frames(20);  // would crash or count if the call still ran
  // The target is gone by now, so its counter can't be read; the number of pending calls is
  // checked instead.
  EXPECT_EQ(scene->Invokes().Count(), 0u);
}

}  // namespace
