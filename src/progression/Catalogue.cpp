/*
 * Reads the shop's JSON files into plain records and refuses content that breaks a rule the game
 * relies on. Catalogue::Load runs one reader per file; each goes through the small checking
 * helpers, which report a bad value on the node it came from. One set of product names passes
 * through the weapon, coin pack and bundle readers, so a name clash between files is caught as
 * well. Weapons come before the economy, because bundles are checked against them. FillStorage
 * then hands outfits and power-ups to the storage.
 */
#include "progression/Catalogue.h"

#include <algorithm>
#include <array>
#include <set>

#include "engine/platform/ContentNode.h"
#include "progression/CoinShop.h"
#include "progression/Storage.h"

using engine::ContentNode;

namespace {

// Every catalogue weapon the game names by id must exist: the director's pool and the special
// offer (weapon 15) look them up.
constexpr int kRequiredWeaponIds = 16;

// The position of a name is its enum value, so this order must match Weapon_Attack_Type: "Burst"
// at index 2 becomes the type with value 2.
const std::array<const char*, 5> kAttackTypeNames = {"Single", "Multiple", "Burst", "Grenade", "Bounce"};
const std::array<PowerUpType, kPowerUpTypeCount> kPowerUpTypes = {PowerUpType::Heal, PowerUpType::Immortal,
                                                                  PowerUpType::Freeze};

int IntAtLeast(const ContentNode& n, int least) {
  int v = n.Int();
  if (v < least) n.Fail("must be at least " + std::to_string(least));
  return v;
}

// The bound itself is accepted. It is printed with six decimals, so a least of 0 reads "must be at
// least 0.000000".
float FloatAtLeast(const ContentNode& n, float least) {
  float v = n.Float();
  if (v < least) n.Fail("must be at least " + std::to_string(least));
  return v;
}

float Positive(const ContentNode& n) {
  float v = n.Float();
  if (v <= 0) n.Fail("must be above 0");
  return v;
}

std::string Text(const ContentNode& n) {
  std::string s = n.String();
  if (s.empty()) n.Fail("must not be empty");
  return s;
}

// Product names are unique across the whole catalogue: a purchase is recognised by its name.
void ClaimSku(const ContentNode& n, const std::string& sku, std::set<std::string>& skus) {
  // insert reports false when the name is already in the set, which makes the second user of a
  // name the one that fails. The node only says where the error is shown.
  if (!skus.insert(sku).second) n.Fail("\"" + sku + "\" is used by another product");
}

Weapon_Attack_Type AttackType(const ContentNode& n) {
  std::string name = n.String();
  for (size_t i = 0; i < kAttackTypeNames.size(); ++i) {
    if (name == kAttackTypeNames[i]) return static_cast<Weapon_Attack_Type>(i);
  }
  // Fail must not return: there is no value to give back after it, and the other readers likewise
  // go on as if the check had passed.
  n.Fail("must be one of Single, Multiple, Burst, Grenade, Bounce");
}

WeaponRecord ReadWeapon(const ContentNode& n, std::set<std::string>& skus) {
  WeaponRecord v;
  v.id = IntAtLeast(n["id"], 0);
  v.itemName = Text(n["itemName"]);
  v.sprName = Text(n["sprName"]);
  v.attackType = AttackType(n["attackType"]);
  v.priceCoin = IntAtLeast(n["priceCoin"], 0);
  v.priceInapp = FloatAtLeast(n["priceInapp"], 0);
  // A missing name reads as empty, which is fine for a weapon sold for coins only. The next check
  // refuses that for a weapon with a money price.
  v.sku = n.String("sku", "");
  if (v.priceInapp > 0 && v.sku.empty()) n["priceInapp"].Fail("needs a \"sku\" to be bought with money");
  // Empty names are not claimed, or the second weapon without one would count as a duplicate.
  if (!v.sku.empty()) ClaimSku(n["sku"], v.sku, skus);
  // A weapon sold for money only still upgrades for coins, from a price of its own.
  if (v.priceCoin == 0 && v.priceInapp > 0) v.upgradePriceCoin = IntAtLeast(n["upgradePriceCoin"], 1);
  v.damage = Positive(n["damage"]);
  v.shootCooldown = Positive(n["shootCooldown"]);
  v.recoilForce = FloatAtLeast(n["recoilForce"], 0);
  v.spread = FloatAtLeast(n["spread"], 0);
  v.baseAmmo = IntAtLeast(n["baseAmmo"], 1);
  v.upgradeAmmo = IntAtLeast(n["upgradeAmmo"], 0);
  // The count a type fires by is required for that type; elsewhere it is unused.
  if (v.attackType == Weapon_Attack_Type::Multiple || n.Has("multipleShotCount"))
    v.multipleShotCount = IntAtLeast(n["multipleShotCount"], 0);
  // A count given for another type is still checked: a Grenade weapon with a burstShotCount of 0
  // is refused, one without the field passes.
  if (v.attackType == Weapon_Attack_Type::Burst || n.Has("burstShotCount"))
    v.burstShotCount = IntAtLeast(n["burstShotCount"], 1);
  return v;
}

std::vector<WeaponRecord> ReadWeapons(const std::filesystem::path& file, std::set<std::string>& skus) {
  ContentNode list = ContentNode::Load(file.string())["weapons"];
  std::vector<WeaponRecord> weapons;
  std::set<int> ids;
  for (size_t i = 0; i < list.Size(); ++i) {
    weapons.push_back(ReadWeapon(list[i], skus));
    // Checked right after the push, so back() is the weapon just read and the error lands on the
    // later of the two.
    if (!ids.insert(weapons.back().id).second)
      list[i]["id"].Fail(std::to_string(weapons.back().id) + " is used by another weapon");
  }
  for (int id = 0; id < kRequiredWeaponIds; ++id) {
    if (!ids.count(id)) list.Fail("has no weapon with id " + std::to_string(id) + " (ids 0 to 15 are required)");
  }
  // Drops draw an id from 0 to the pool's length - 1, so a gap would leave a drop point empty.
  for (size_t i = 0; i < list.Size(); ++i) {
    // Ids are unique, not negative and below the list's length, so together they cover 0 to length
    // - 1. With 17 weapons, ids 0 to 15 plus 20 fail here, since 20 is not below 17. The file's
    // order stays free, so weapons[i] need not have id i.
    if (weapons[i].id >= static_cast<int>(list.Size()))
      list[i]["id"].Fail("must be below " + std::to_string(list.Size()) + ": weapon ids run from 0 without gaps");
  }
  return weapons;
}

std::vector<OutfitData> ReadOutfits(const std::filesystem::path& file) {
  ContentNode list = ContentNode::Load(file.string())["outfits"];
  if (list.Size() == 0) list.Fail("needs at least outfit 0, which every player owns");
  std::vector<OutfitData> outfits;
  for (size_t i = 0; i < list.Size(); ++i) {
    ContentNode n = list[i];
    OutfitData o;
    o.id = n["id"].Int();
    // Stricter than for weapons: an outfit's id is also its index, so outfits can't be reordered
    // in the file without renumbering them.
    if (o.id != static_cast<int>(i)) n["id"].Fail("must equal its position in the list, " + std::to_string(i));
    o.name = Text(n["name"]);
    o.spriteName = Text(n["spriteName"]);
    o.costume = n.String("costume", "");
    // Below -100 % the stickman would have no health or walk backwards.
    o.hpModifier = IntAtLeast(n["hpModifier"], -99);
    o.speedModifier = IntAtLeast(n["speedModifier"], -99);
    o.price = IntAtLeast(n["price"], 0);
    outfits.push_back(o);
  }
  return outfits;
}

std::vector<PowerUp> ReadPowerUps(const std::filesystem::path& file) {
  ContentNode list = ContentNode::Load(file.string())["powerUps"];
  std::vector<PowerUp> powerUps;
  for (size_t i = 0; i < list.Size(); ++i) {
    ContentNode n = list[i];
    PowerUp p;
    std::string type = n["type"].String();
    // The text is compared with PowerUpTypeName of each known type, so the names accepted here
    // follow that function. The end check has to come before the iterator is read.
    auto it = std::find_if(kPowerUpTypes.begin(), kPowerUpTypes.end(),
                           [&](PowerUpType t) { return type == PowerUpTypeName(t); });
    if (it == kPowerUpTypes.end()) n["type"].Fail("must be one of Heal, Immortal, Freeze");
    p.type = *it;
    for (const PowerUp& earlier : powerUps) {
      if (earlier.type == p.type) n["type"].Fail(type + " is listed twice");
    }
    p.itemName = Text(n["itemName"]);
    p.price = IntAtLeast(n["price"], 0);
    p.desc = n["desc"].String();
    p.sprName = Text(n["sprName"]);
    powerUps.push_back(p);
  }
  // Each entry has a known type and none repeats, so an equal count proves that all of them are
  // there. The file may list them in any order.
  if (powerUps.size() != kPowerUpTypes.size()) list.Fail("must list Heal, Immortal and Freeze");
  return powerUps;
}

std::vector<InappCoinData> ReadCoinPacks(const std::filesystem::path& file, std::set<std::string>& skus) {
  ContentNode list = ContentNode::Load(file.string())["coinPacks"];
  std::vector<InappCoinData> packs;
  for (size_t i = 0; i < list.Size(); ++i) {
    ContentNode n = list[i];
    InappCoinData c;
    c.sku = Text(n["sku"]);
    ClaimSku(n["sku"], c.sku, skus);
    c.coin = IntAtLeast(n["coin"], 1);
    c.price = Positive(n["price"]);
    packs.push_back(c);
  }
  return packs;
}

LevelReward::Tuning ReadLevelReward(const ContentNode& n) {
  LevelReward::Tuning t;
  t.levelGrowth = Positive(n["levelGrowth"]);
  t.levelCoins = IntAtLeast(n["levelCoins"], 0);
  t.killCoins = IntAtLeast(n["killCoins"], 0);
  t.damageCoins = FloatAtLeast(n["damageCoins"], 0);
  t.headShotCoins = FloatAtLeast(n["headShotCoins"], 0);
  t.lossShare = FloatAtLeast(n["lossShare"], 0);
  // With the lower bound above, this keeps the share between 0 and 1, both included.
  if (t.lossShare > 1) n["lossShare"].Fail("must be at most 1");
  t.minMultiplier = IntAtLeast(n["minMultiplier"], 1);
  // The minimum just read is the lower bound, so the range can't be inverted: a minimum of 3 with
  // a maximum of 2 is refused. Equal values pass.
  t.maxMultiplier = IntAtLeast(n["maxMultiplier"], t.minMultiplier);
  return t;
}

Economy ReadEconomy(const std::filesystem::path& file, const std::vector<WeaponRecord>& weapons, std::set<std::string>& skus) {
  ContentNode root = ContentNode::Load(file.string());
  Economy e;
  e.levelReward = ReadLevelReward(root["levelReward"]);
  e.upgradePriceGrowth = FloatAtLeast(root["upgradePriceGrowth"], 1);
  e.freeCoins = IntAtLeast(root["freeCoins"], 1);
  ContentNode list = root["bundles"];
  for (size_t i = 0; i < list.Size(); ++i) {
    ContentNode n = list[i];
    BundleData b;
    b.sku = Text(n["sku"]);
    if (b.sku != CoinShop::kStarterPack && b.sku != CoinShop::kSpecialOffer)
      n["sku"].Fail(std::string("must be \"") + CoinShop::kStarterPack + "\" or \"" + CoinShop::kSpecialOffer + "\"");
    // A bundle listed twice fails here, as does one whose name a weapon or coin pack has already
    // claimed.
    ClaimSku(n["sku"], b.sku, skus);
    b.coins = IntAtLeast(n["coins"], 0);
    b.powerUps = IntAtLeast(n["powerUps"], 0);
    b.weapon = IntAtLeast(n["weapon"], -1);
    // Weapon ids run from 0 to the list's length - 1, so comparing with the size is enough to know
    // that the id exists. -1 passes both checks and names no weapon.
    if (b.weapon >= static_cast<int>(weapons.size())) n["weapon"].Fail("names no weapon of the catalogue");
    b.shownPrice = Text(n["shownPrice"]);
    e.bundles.push_back(b);
  }
  // Only two names are allowed and neither can repeat, so a count of two means both bundles are
  // present.
  if (e.bundles.size() != 2)
    list.Fail(std::string("must list \"") + CoinShop::kStarterPack + "\" and \"" + CoinShop::kSpecialOffer + "\"");
  return e;
}

}  // namespace

Catalogue Catalogue::Load(const std::filesystem::path& contentDir) {
  std::filesystem::path dir = contentDir / "catalogue";
  // Lives for one load only, so loading again starts with no names claimed.
  std::set<std::string> skus;
  Catalogue c;
  c.weapons = ReadWeapons(dir / "weapons.json", skus);
  c.outfits = ReadOutfits(dir / "outfits.json");
  c.powerUps = ReadPowerUps(dir / "powerups.json");
  c.coinPacks = ReadCoinPacks(dir / "coinpacks.json", skus);
  c.economy = ReadEconomy(dir / "economy.json", c.weapons, skus);
  return c;
}

// Copies replace whatever the storage held in these two lists, and the catalogue keeps its own.
// Weapons, coin packs and the economy are not passed on here.
void Catalogue::FillStorage(Storage& storage) const {
  storage.outfits = outfits;
  storage.powerUps = powerUps;
}
