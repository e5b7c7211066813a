/*
 * Checks how an Event calls its handlers, above all when one changes the subscriptions during a
 * Raise: removals count at once, additions from the next Raise.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"

namespace {

TEST(EventTest, HandlersRunInSubscriptionOrder) {
  engine::Event<int> e;
  std::vector<int> seen;
  e.Subscribe([&](int v) { seen.push_back(v * 1); });
  e.Subscribe([&](int v) { seen.push_back(v * 10); });
  e.Raise(2);
  EXPECT_EQ(seen, (std::vector<int>{2, 20}));
}

TEST(EventTest, HandlerMayUnsubscribeItselfWhileRaised) {
  engine::Event<> e;
  int first = 0, second = 0;
  // Captured by reference, since the token is known only after Subscribe returns.
  engine::Event<>::Token self;
  self = e.Subscribe([&] {
    ++first;
    e.Unsubscribe(self);
  });
  e.Subscribe([&] { ++second; });
  e.Raise();
  e.Raise();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(e.Count(), 1u);
}

TEST(EventTest, HandlerRemovedByAnEarlierOneIsSkippedAndNewOnesWaitForTheNextRaise) {
  engine::Event<> e;
  int late = 0, removed = 0;
  engine::Event<>::Token victim;
  e.Subscribe([&] {
    e.Unsubscribe(victim);
    e.Subscribe([&] { ++late; });
  });
  victim = e.Subscribe([&] { ++removed; });
  e.Raise();
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(late, 0);
  // The first handler subscribes another on this Raise too, but only the one added by the first
  // Raise runs, so late is 1.
  e.Raise();
  EXPECT_EQ(late, 1);
}

}  // namespace
