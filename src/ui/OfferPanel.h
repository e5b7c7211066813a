#pragma once

#include <string>

#include "ui/MenuScreen.h"

class CoinShop;
struct BundleData;
namespace engine {
class Label;
class Transform;
class UILayout;
}  // namespace engine

// One of the two bundles offered from the menu: what it gives and a buy button. It closes once
// the bundle has been granted.
class OfferPanel : public MenuScreen {
 public:
  static OfferPanel* Create(engine::UILayout& layout, engine::Transform* parent, CoinShop* rules, const std::string& sku,
                            const std::string& titleKey, const std::string& descKey, const std::string& price,
                            const std::string& icon);

  CoinShop* rules = nullptr;
  std::string sku;
  engine::Label* lbDesc = nullptr;
  std::string descKey;
  std::string titleKey;
  std::string price;  // as the store shows it

  void Buy();
  void Refresh() override;
  void OnDestroy() override;

  // The text under `descKey` with what the bundle grants in its places: {0} its coins, {1} its
  // power-ups of each kind.
  static std::string Describe(const std::string& descKey, const BundleData* bundle);

 private:
  engine::EventToken granted_;
};
