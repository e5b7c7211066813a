/*
 * Drives the static PurchaseService with a scripted store and checks what its completed, failed
 * and restored events tell the subscribers. A Shop subscribes on construction and unsubscribes on
 * destruction, because the events outlive a single test. The store normally answers during
 * Purchase(), and with hold set it waits for Finish(), which shows that callers must rely on the
 * events and not on timing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "services/PurchaseService.h"
#include "support/ScriptedStoreProvider.h"
#include "support/SceneFixture.h"

namespace {

// Listens like a shop screen: records what it hears and, as every screen does, logs failures.
struct Shop {
  // The handlers capture this, so a Shop has to stay where it was built. The tests keep it as a
  // local variable for that reason.
  Shop() {
    completed = PurchaseService::PurchaseCompleted.Subscribe([this](const Product& p) { done.push_back(p.Name); });
    failed = PurchaseService::PurchaseFailed.Subscribe([this](const Product& p) {
      PurchaseService::LogPurchaseFailed(p);
      failures.push_back(p.Name);
    });
    restoredToken = PurchaseService::PurchaseRestored.Subscribe([this](const Product& p) { restored.push_back(p.Name); });
  }
  // The events are static. A handler left behind would write into a destroyed Shop at the next
  // purchase, possibly in another test.
  ~Shop() {
    PurchaseService::PurchaseCompleted.Unsubscribe(completed);
    PurchaseService::PurchaseFailed.Unsubscribe(failed);
    PurchaseService::PurchaseRestored.Unsubscribe(restoredToken);
  }
  std::vector<std::string> done, failures, restored;
  engine::Event<const Product&>::Token completed, failed, restoredToken;
};

int CountLogLines(const std::string& line) {
  int n = 0;
  // The comparison yields 0 or 1, and a line counts only if it matches in full.
  for (const std::string& l : engine::Log::Lines()) n += l == line;
  return n;
}

class PurchaseServiceTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Needs no matching reset: a scripted store takes itself out of the service when it is
    // destroyed, as the last test here shows.
    PurchaseService::SetProvider(&store);
  }
  ScriptedStoreProvider store;
};

TEST_F(PurchaseServiceTest, CompletionReachesEverySubscriberWithTheProductName) {
  Shop coinShop, menu;
  PurchaseService::Purchase("tumbra_coin_499");
  PurchaseService::Purchase("starterpack099");
  EXPECT_EQ(store.requested, (std::vector<std::string>{"tumbra_coin_499", "starterpack099"}));
  for (Shop* s : {&coinShop, &menu}) {
    EXPECT_EQ(s->done, (std::vector<std::string>{"tumbra_coin_499", "starterpack099"}));
    EXPECT_TRUE(s->failures.empty());
  }
}

TEST_F(PurchaseServiceTest, EveryFailureSubscriberLogsTheFailureLine) {
  Shop coinShop, menu;
  store.failing = {"specialoffer499"};
  PurchaseService::Purchase("specialoffer499");
  EXPECT_TRUE(coinShop.done.empty());
  EXPECT_EQ(coinShop.failures, (std::vector<std::string>{"specialoffer499"}));
  EXPECT_EQ(menu.failures, (std::vector<std::string>{"specialoffer499"}));
  // Two subscribers each log the line, so two are expected. The service adds none of its own,
  // otherwise there would be three.
  EXPECT_EQ(CountLogLines("The purchase of product specialoffer499 has failed."), 2);
}

TEST_F(PurchaseServiceTest, OutcomesArriveOnlyThroughTheEventsAndMayComeLater) {
  Shop shop;
  store.hold = true;
  PurchaseService::Purchase("tumbra_weapon_golden_gun");
  PurchaseService::Purchase("tumbra_coin_099");
  EXPECT_TRUE(shop.done.empty());
  // Finished in the opposite order to the purchases and with different results, so each outcome
  // has to be matched by product name and not by position.
  store.Finish("tumbra_coin_099", false);
  store.Finish("tumbra_weapon_golden_gun", true);
  // A second finish for the same product must not raise the event again, or the goods would be
  // granted twice.
  store.Finish("tumbra_weapon_golden_gun", true);  // no longer pending
  EXPECT_EQ(shop.done, (std::vector<std::string>{"tumbra_weapon_golden_gun"}));
  EXPECT_EQ(shop.failures, (std::vector<std::string>{"tumbra_coin_099"}));
}

TEST_F(PurchaseServiceTest, WithoutAStoreAPurchaseFails) {
  Shop shop;
  // Without a provider the failure still arrives through the event, before Purchase() returns, so
  // a screen needs no separate case for it.
  PurchaseService::SetProvider(nullptr);
  PurchaseService::Purchase("tumbra_coin_999");
  EXPECT_TRUE(shop.done.empty());
  EXPECT_EQ(shop.failures, (std::vector<std::string>{"tumbra_coin_999"}));
  PurchaseService::RestorePurchases();  // nothing to ask
  EXPECT_EQ(store.restoreCalls, 0);
}

// Decision: restored products are their own event, so a screen that grants on completion does
// not pay a bundle's coins a second time.
TEST_F(PurchaseServiceTest, RestoredProductsAreNotReportedAsCompletedPurchases) {
  Shop shop;
  store.owned = {"starterpack099", "tumbra_weapon_golden_gun"};
  PurchaseService::RestorePurchases();
  EXPECT_EQ(store.restoreCalls, 1);
  // Compares the whole list, so the products must be reported once each and in the store's order.
  EXPECT_EQ(shop.restored, store.owned);
  EXPECT_TRUE(shop.done.empty());
  EXPECT_TRUE(shop.failures.empty());
}

TEST_F(PurchaseServiceTest, AStoreThatGoesAwayUnregistersItself) {
  Shop shop;
  {
    ScriptedStoreProvider shortLived;
    // Replaces the fixture's store. The provider's destructor runs at the end of this block, and
    // the service must not keep a pointer to it.
    PurchaseService::SetProvider(&shortLived);
  }
  PurchaseService::Purchase("tumbra_coin_099");
  EXPECT_EQ(shop.failures, (std::vector<std::string>{"tumbra_coin_099"}));
  // The earlier store is not put back when the later one leaves, so the purchase fails instead of
  // reaching it.
  EXPECT_TRUE(store.requested.empty());
}

}  // namespace
