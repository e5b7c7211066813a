#pragma once

// What one shop action did, for the screen that asked.
enum class ShopResult : int {
  Bought,           // paid for and owned (a power-up: one more in stock)
  Upgraded,         // one level up
  Equipped,         // the outfit is worn now
  Unequipped,       // the outfit was worn and the default one is worn again
  AdRequested,      // a rewarded ad is on its way; its completion pays
  PurchaseStarted,  // the store takes over; its completion grants
  NotEnoughCoins,
  NoAdReady,
  AlreadyOwned,
  NotOwned,
  MaxLevel,
  NotForSale,  // no price of that kind
  UnknownItem,
};
