#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "progression/Economy.h"
#include "progression/InappCoinData.h"
#include "progression/OutfitData.h"
#include "progression/PowerUp.h"
#include "progression/WeaponRecord.h"

class Storage;

// The item catalogue read from content/catalogue: weapons, outfits, power-ups, coin packs and the
// economy's tuning (level rewards, upgrade prices, free coins, bundles).
class Catalogue {
 public:
  std::vector<WeaponRecord> weapons;  // in file order; ids run from 0 without gaps
  std::vector<OutfitData> outfits;
  std::vector<PowerUp> powerUps;
  std::vector<InappCoinData> coinPacks;
  Economy economy;

  // Reads the five files under `contentDir`/catalogue; a broken one throws engine::ContentError
  // naming the file and the field, which stops start-up.
  static Catalogue Load(const std::filesystem::path& contentDir);

  // Gives the Storage its outfits and power-ups, and every weapon its upgrade prices' growth; the
  // Storage's weapons come with their templates.
  void FillStorage(Storage& storage) const;
};
