/*
 * Waits until the menu has been up for two frames, then opens the one screen named by `screen` and
 * switches itself off.
 */
#include "ui/DevScreenOpener.h"

#include "progression/ShopItemType.h"
#include "ui/DailyRewardUI.h"
#include "ui/MenuUI.h"
#include "ui/ShopItemUI.h"

const std::vector<std::string>& DevScreenOpener::Names() {
  static const std::vector<std::string> names = {"menu",  "reward",   "shop",    "shop-outfits", "shop-powerups",
                                                 "shop-bundles", "coins", "missions", "options", "starter",
                                                 "special", "quit"};
  return names;
}

// The frame counter comes last in the test, so it counts only frames with the panel active: the
// first returns, the second goes on.
void DevScreenOpener::Update() {
  // The menu's first frame has run its start (and brought up the daily reward when due).
  if (!menu || !menu->Panel || !menu->Panel->ActiveSelf() || ++frames_ < 2) return;
  SetEnabled(false);
  // Dismiss hides the reward without raising OnClosed, which Close would do.
  if (screen != "reward" && menu->dailyReward) menu->dailyReward->Dismiss();
  if (screen == "reward" && menu->dailyReward && !menu->dailyReward->IsOpen()) menu->dailyReward->Present();
  // A prefix test: "shop" and each "shop-" name open the shop first, then the longer names pick a
  // section.
  if (screen.rfind("shop", 0) == 0) {
    menu->OpenShop();
    if (screen == "shop-outfits") menu->shopItem->ShowOutfit();
    if (screen == "shop-powerups") menu->shopItem->ShowPowerUps();
    if (screen == "shop-bundles") menu->shopItem->ShowSpecialPacks();
  }
  if (screen == "coins") menu->OpenCoinShop();
  if (screen == "missions") menu->ShowDailyMission();
  if (screen == "options") menu->ShowOptions();
  if (screen == "starter") menu->ShowStarterPack();
  if (screen == "special") menu->ShowSpecialOffer();
  if (screen == "quit") menu->AskQuit();
}
