#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "progression/InappCoinData.h"
#include "progression/OutfitData.h"
#include "progression/PowerUp.h"

namespace engine {
class Template;
}
class Storage;

// The item catalogue read from content/catalogue: weapons, outfits, power-ups and coin packs.
class Catalogue {
 public:
  // Templates registered in engine::TemplateLibrary, one per weapon in file order.
  std::vector<const engine::Template*> weaponTemplates;
  std::vector<OutfitData> outfits;
  std::vector<PowerUp> powerUps;
  std::vector<InappCoinData> coinPacks;

  // Reads the four files under `contentDir`/catalogue and registers the weapon templates
  // ("Weapon" + id). Every file is checked before anything is registered; a broken one throws
  // engine::ContentError naming the file and the field, which stops start-up.
  static Catalogue Load(const std::filesystem::path& contentDir);

  static std::string WeaponTemplateName(int id);

  // Gives the Storage its lists; the weapons are the peeked Weapon of each template, so this
  // needs the scene they are to live in.
  void FillStorage(Storage& storage) const;
};
