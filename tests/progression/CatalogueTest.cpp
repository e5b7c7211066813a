/*
 * Checks the catalogue that Catalogue::Load builds from five JSON files: first the shipped numbers
 * and their hand-over to Storage, then how loading refuses damaged files. The expected values are
 * written out here, so a change to the shipped content has to be made in both places. For the
 * failing cases the fixture copies the files to a scratch folder, applies an edit to the parsed
 * JSON of one of them and returns the folder to load from. Loading must then throw a ContentError
 * that carries the file and the field. The template library is reached through static calls and
 * outlives a test, so the fixture clears it before and after.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unistd.h>

#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/platform/ContentError.h"
#include "progression/Catalogue.h"
#include "progression/Storage.h"
#include "support/SceneFixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The shipped content is only read or copied from here; edits go to the scratch folder.
const fs::path kContent = TUMBRA_CONTENT_DIR;

class CatalogueTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Templates left by an earlier test would make the Find("Weapon0") check on broken catalogues
    // report one that this test never registered.
    engine::TemplateLibrary::Clear();
  }
  void TearDown() override {
    // The path is still empty in tests that never made a broken copy, and then there is nothing to
    // remove.
    if (!scratch.empty()) fs::remove_all(scratch);
    SceneFixture::TearDown();
    engine::TemplateLibrary::Clear();
  }

  // A copy of the shipped catalogue in a scratch folder with one file rewritten.
  fs::path BrokenCopy(const std::string& file, const std::function<void(json&)>& edit) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    // Within one process the name stays the same, so a second call replaces the copy made by the
    // first.
    scratch = fs::temp_directory_path() / ("tumbra-catalogue-" + std::to_string(getpid()));
    // Has to come before the copying: fs::copy_file without options throws when the target already
    // exists, as it does from the second case of a loop on.
    fs::remove_all(scratch);
    fs::create_directories(scratch / "catalogue");
    // The whole catalogue is copied, not just the file to break, so that a load can fail on
    // nothing but the edit.
    for (const char* f : {"weapons.json", "outfits.json", "powerups.json", "coinpacks.json", "economy.json"})
      fs::copy_file(kContent / "catalogue" / f, scratch / "catalogue" / f);
    std::ifstream in(scratch / "catalogue" / file);
    json j = json::parse(in);
    // The text is parsed into j by now, so the same path can be closed here and truncated for
    // writing below.
    in.close();
    edit(j);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the caller loads it.
    std::ofstream(scratch / "catalogue" / file) << j.dump(2);
    return scratch;
  }

  // Set by BrokenCopy and deleted in TearDown, which also runs after a failed assertion.
  fs::path scratch;
};

TEST_F(CatalogueTest, ShippedOutfitsPowerUpsAndCoinPacks) {
  Catalogue c = Catalogue::Load(kContent);

  // Keyed by sprite name, so the table fixes which costume goes with which outfit but not their
  // order. The classic outfit wears no costume.
  const std::map<std::string, std::string> costumes = {
      {"outfit_classic", ""},           {"outfit_ninja", "costume_band"},      {"outfit_cowboy", "costume_hat"},
      {"outfit_hero", "costume_cape"},  {"outfit_knight", "costume_helmet"},  {"outfit_pirate", "costume_bandana"},
      {"outfit_robot", "costume_visor"}};
  ASSERT_EQ(c.outfits.size(), costumes.size());
  // Sets drop repeats, so their sizes count distinct values: modifiers 0, 10, 10, 20 would count
  // as 3, which is the least accepted below.
  std::set<int> hp, speed;
  for (size_t i = 0; i < c.outfits.size(); ++i) {
    const OutfitData& o = c.outfits[i];
    // An outfit's id is its position in the list: the third one must have id 2. The "outfit out of
    // place" case further down breaks this rule.
    EXPECT_EQ(o.id, static_cast<int>(i));
    // Stops the test on an unknown sprite name, because at() on the next line would throw for it.
    ASSERT_TRUE(costumes.count(o.spriteName)) << o.spriteName;
    EXPECT_EQ(o.costume, costumes.at(o.spriteName));
    hp.insert(o.hpModifier);
    speed.insert(o.speedModifier);
  }
  EXPECT_EQ(c.outfits[0].spriteName, "outfit_classic");
  EXPECT_EQ(c.outfits[0].price, 0);
  EXPECT_EQ(c.outfits[0].hpModifier, 0);
  EXPECT_EQ(c.outfits[0].speedModifier, 0);
  EXPECT_GE(hp.size(), 3u);
  EXPECT_GE(speed.size(), 3u);

  ASSERT_EQ(c.powerUps.size(), 3u);
  const std::map<PowerUpType, std::string> sprites = {
      {PowerUpType::Heal, "heal"}, {PowerUpType::Immortal, "immortal"}, {PowerUpType::Freeze, "freeze"}};
  for (const PowerUp& p : c.powerUps) {
    EXPECT_EQ(p.sprName, sprites.at(p.type));
    EXPECT_GT(p.price, 0);
  }

  // Each tile shows what its product grants.
  const std::vector<std::pair<std::string, int>> grants = {{"tumbra_coin_099", 2000},
                                                           {"tumbra_coin_499", 12500},
                                                           {"tumbra_coin_999", 30000},
                                                           {"tumbra_coin_1999", 45000},
                                                           {"tumbra_coin_4999", 160000}};
  // The loop indexes the packs by position, so a different count has to stop the test before it
  // reads past the end. The order of the packs is checked along with their coins.
  ASSERT_EQ(c.coinPacks.size(), grants.size());
  for (size_t i = 0; i < grants.size(); ++i) {
    EXPECT_EQ(c.coinPacks[i].sku, grants[i].first);
    EXPECT_EQ(c.coinPacks[i].coin, grants[i].second);
    EXPECT_GT(c.coinPacks[i].price, 0);
  }
  // 0.99 has no exact binary form, so the price is compared within a few float steps instead of
  // bit for bit.
  EXPECT_FLOAT_EQ(c.coinPacks[0].price, 0.99f);
}

// The economy's numbers as the game ships them: what the results, the shop and the bundles pay.
TEST_F(CatalogueTest, ShippedEconomy) {
  Economy e = Catalogue::Load(kContent).economy;
  const LevelReward::Tuning& r = e.levelReward;
  EXPECT_FLOAT_EQ(r.levelGrowth, 1.01f);
  EXPECT_EQ(r.levelCoins, 25);
  EXPECT_EQ(r.killCoins, 100);
  EXPECT_FLOAT_EQ(r.damageCoins, 0.5f);
  EXPECT_FLOAT_EQ(r.headShotCoins, 20);
  EXPECT_FLOAT_EQ(r.lossShare, 0.5f);
  EXPECT_EQ(r.minMultiplier, 4);
  EXPECT_EQ(r.maxMultiplier, 10);
  EXPECT_FLOAT_EQ(e.upgradePriceGrowth, 1.25f);
  EXPECT_EQ(e.freeCoins, 250);
  struct Row {
    const char* sku;
    // A weapon of -1 stands for a bundle that holds none. powerUps is an amount for each of the
    // three kinds: the coin shop's test sees 5 raise heal, immortal and freeze by 5 apiece.
    int coins, powerUps, weapon;
    const char* price;
  };
  for (Row b : {Row{"starterpack099", 3000, 0, -1, "$0.99"}, Row{"specialoffer499", 10000, 5, 15, "$4.99"}}) {
    const BundleData* d = e.Bundle(b.sku);
    // Bundle answers null for a sku it does not know, and the lines below dereference the result.
    ASSERT_NE(d, nullptr) << b.sku;
    EXPECT_EQ(d->coins, b.coins) << b.sku;
    EXPECT_EQ(d->powerUps, b.powerUps) << b.sku;
    EXPECT_EQ(d->weapon, b.weapon) << b.sku;
    EXPECT_EQ(d->shownPrice, b.price) << b.sku;
  }
  EXPECT_EQ(e.Bundle("tumbra_coin_099"), nullptr) << "a coin pack is no bundle";
}

TEST_F(CatalogueTest, FillStorageGivesOutfitsAndPowerUpsInOrder) {
  Catalogue c = Catalogue::Load(kContent);
  Storage* storage = scene->CreateObject("Storage")->AddComponent<Storage>();
  c.FillStorage(*storage);
  ASSERT_EQ(storage->outfits.size(), c.outfits.size());
  for (size_t i = 0; i < c.outfits.size(); ++i) EXPECT_EQ(storage->outfits[i].id, static_cast<int>(i));
  EXPECT_EQ(storage->powerUps.size(), 3u);
}

TEST_F(CatalogueTest, BrokenFilesNameTheFileAndTheField) {
  struct Case {
    const char* what;
    std::string file;
    std::function<void(json&)> edit;
    // The path exactly as Field() returns it, with list positions counted from 0.
    std::string field;
    std::string reason;  // a fragment of the message
  };
  // Some rows turn on their numbers. 4294967296 is 2^32 and 1099511627776 is 2^40: cut to 32 bits
  // both become 0, a valid id and a free price, so the range has to be checked before narrowing.
  // 3e38 still fits a float, yet it is refused. With a duplicate id the later entry is blamed:
  // weapons[2] takes id 5, and the error names weapons[5]. When an entry is absent there is no
  // position to name, so the field is the whole list and the reason tells what is lacking.
  const std::vector<Case> cases = {
      {"text damage", "weapons.json", [](json& j) { j["weapons"][3]["damage"] = "lots"; }, "weapons[3].damage",
       "number"},
      {"missing cooldown", "weapons.json", [](json& j) { j["weapons"][4].erase("shootCooldown"); },
       "weapons[4].shootCooldown", "missing"},
      {"no weapon 7", "weapons.json", [](json& j) { j["weapons"].erase(7); }, "weapons", "id 7"},
      {"duplicate id", "weapons.json", [](json& j) { j["weapons"][2]["id"] = 5; }, "weapons[5].id",
       "another weapon"},
      {"negative id", "weapons.json", [](json& j) { j["weapons"][0]["id"] = -1; }, "weapons[0].id", "at least 0"},
      {"id beyond 32 bits", "weapons.json", [](json& j) { j["weapons"][0]["id"] = 4294967296ull; }, "weapons[0].id",
       "whole number from"},
      {"price beyond 32 bits", "weapons.json", [](json& j) { j["weapons"][2]["priceCoin"] = 1099511627776ull; },
       "weapons[2].priceCoin", "whole number from"},
      {"a gap in the ids", "weapons.json",
       [](json& j) {
         // The shipped ids run from 0 to 15, so the added entry lands at position 16 and its id 20
         // leaves 16 to 19 unused. Copying weapon 0 keeps its other fields valid, so the gap is
         // the one thing to refuse.
         json extra = j["weapons"][0];
         extra["id"] = 20;
         j["weapons"].push_back(extra);
       },
       "weapons[16].id", "without gaps"},
      {"a force beyond reason", "weapons.json", [](json& j) { j["weapons"][1]["recoilForce"] = 3e38; },
       "weapons[1].recoilForce", "finite number"},
      {"unknown attack", "weapons.json", [](json& j) { j["weapons"][0]["attackType"] = "Laser"; },
       "weapons[0].attackType", "Single"},
      {"money price without sku", "weapons.json", [](json& j) { j["weapons"][15].erase("sku"); },
       "weapons[15].priceInapp", "sku"},
      {"money-only weapon without an upgrade price", "weapons.json",
       [](json& j) { j["weapons"][14].erase("upgradePriceCoin"); }, "weapons[14].upgradePriceCoin", "missing"},
      {"shotgun without count", "weapons.json", [](json& j) { j["weapons"][3].erase("multipleShotCount"); },
       "weapons[3].multipleShotCount", "missing"},
      {"no ammunition", "weapons.json", [](json& j) { j["weapons"][1]["baseAmmo"] = 0; }, "weapons[1].baseAmmo",
       "at least 1"},
      {"no list", "weapons.json", [](json& j) { j.erase("weapons"); }, "weapons", "missing"},
      {"outfit out of place", "outfits.json", [](json& j) { j["outfits"][2]["id"] = 5; }, "outfits[2].id",
       "position"},
      {"no outfits", "outfits.json", [](json& j) { j["outfits"] = json::array(); }, "outfits", "outfit 0"},
      {"fractional modifier", "outfits.json", [](json& j) { j["outfits"][1]["hpModifier"] = 2.5; },
       "outfits[1].hpModifier", "whole number"},
      {"power-up twice", "powerups.json", [](json& j) { j["powerUps"][1]["type"] = "Heal"; }, "powerUps[1].type",
       "twice"},
      {"power-up missing", "powerups.json", [](json& j) { j["powerUps"].erase(2); }, "powerUps", "Freeze"},
      {"pack sold as a weapon", "coinpacks.json",
       [](json& j) { j["coinPacks"][0]["sku"] = "tumbra_weapon_golden_gun"; }, "coinPacks[0].sku", "another product"},
      {"free pack", "coinpacks.json", [](json& j) { j["coinPacks"][4]["price"] = 0; }, "coinPacks[4].price",
       "above 0"},
      {"upgrades getting cheaper", "economy.json", [](json& j) { j["upgradePriceGrowth"] = 0.9; }, "upgradePriceGrowth",
       "at least 1"},
      {"no free coins", "economy.json", [](json& j) { j.erase("freeCoins"); }, "freeCoins", "missing"},
      {"a loss paying more than a win", "economy.json", [](json& j) { j["levelReward"]["lossShare"] = 2; },
       "levelReward.lossShare", "at most 1"},
      {"a multiplier range upside down", "economy.json", [](json& j) { j["levelReward"]["maxMultiplier"] = 3; },
       "levelReward.maxMultiplier", "at least 4"},
      {"a bundle the store does not sell", "economy.json", [](json& j) { j["bundles"][0]["sku"] = "megapack"; },
       "bundles[0].sku", "starterpack099"},
      {"the same bundle twice", "economy.json", [](json& j) { j["bundles"][1]["sku"] = "starterpack099"; },
       "bundles[1].sku", "another product"},
      {"a bundle's weapon that does not exist", "economy.json", [](json& j) { j["bundles"][1]["weapon"] = 16; },
       "bundles[1].weapon", "no weapon"},
      {"a bundle without its price", "economy.json", [](json& j) { j["bundles"][0].erase("shownPrice"); },
       "bundles[0].shownPrice", "missing"},
      {"one bundle only", "economy.json", [](json& j) { j["bundles"].erase(1); }, "bundles", "specialoffer499"},
  };
  for (const Case& k : cases) {
    // Starts again from the shipped files, so the edits of earlier cases do not add up.
    fs::path dir = BrokenCopy(k.file, k.edit);
    try {
      Catalogue::Load(dir);
      // Reached only when Load returned, which means the broken file was accepted.
      ADD_FAILURE() << k.what << ": loaded";
    } catch (const engine::ContentError& e) {
      // File() may hold a whole path, so just its last part is compared.
      EXPECT_EQ(fs::path(e.File()).filename(), k.file) << k.what;
      EXPECT_EQ(e.Field(), k.field) << k.what << ": " << e.what();
      std::string message = e.what();
      // The message is checked apart from the accessors, since it has to name the file and the
      // field by itself.
      EXPECT_NE(message.find(k.file), std::string::npos) << message;
      EXPECT_NE(message.find(k.field), std::string::npos) << message;
      EXPECT_NE(message.find(k.reason), std::string::npos) << k.what << ": " << message;
    }
    // Nothing from a broken catalogue is half-registered.
    EXPECT_EQ(engine::TemplateLibrary::Find("Weapon0"), nullptr) << k.what;
  }
}

// Two files are bad at once, which also pins the order of reading: outfits are reported before
// coin packs. Once the outfits are repaired, the second load gets as far as the missing file.
TEST_F(CatalogueTest, UnreadableFilesNameTheFile) {
  // The empty edit leaves the content as it was; the call is made for the scratch copy alone.
  fs::path dir = BrokenCopy("powerups.json", [](json&) {});
  // The doubled comma makes this invalid JSON, so the failure comes from parsing and not from a
  // field check.
  std::ofstream(dir / "catalogue" / "outfits.json") << "{ \"outfits\": [ {\"id\": 0,, } ] }";
  fs::remove(dir / "catalogue" / "coinpacks.json");
  try {
    Catalogue::Load(dir);
    ADD_FAILURE() << "loaded";
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(fs::path(e.File()).filename(), "outfits.json");
    EXPECT_NE(std::string(e.what()).find("JSON"), std::string::npos) << e.what();
  }
  // The malformed file is still in place, and without overwrite_existing the copy would throw.
  fs::copy_file(kContent / "catalogue" / "outfits.json", dir / "catalogue" / "outfits.json",
                fs::copy_options::overwrite_existing);
  try {
    Catalogue::Load(dir);
    ADD_FAILURE() << "loaded";
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(fs::path(e.File()).filename(), "coinpacks.json");
    EXPECT_NE(std::string(e.what()).find("cannot be read"), std::string::npos) << e.what();
  }
}

}  // namespace
