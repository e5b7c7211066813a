#include "progression/PrefKeys.h"

#include "engine/platform/Prefs.h"

namespace PrefKeys {

namespace {
std::string Numbered(const char* prefix, int number) { return prefix + std::to_string(number); }
}  // namespace

std::string Weapon(int id) { return Numbered(WeaponPrefix, id); }
std::string Outfit(int id) { return Numbered(OutfitPrefix, id); }
std::string PowerUp(PowerUpType type) { return std::string(PowerUpPrefix) + PowerUpTypeName(type); }
std::string DailyMissionType(int slot) { return Numbered(DailyMissionTypePrefix, slot); }
std::string DailyMissionAmount(int slot) { return Numbered(DailyMissionAmountPrefix, slot); }
std::string DailyMissionProgress(int slot) { return Numbered(DailyMissionProgressPrefix, slot); }
std::string DailyMissionCollect(int slot) { return Numbered(DailyMissionCollectPrefix, slot); }

void MarkEconomyKeysDurable() {
  // Prefix matches: "Weapon" covers every "Weapon" + id and "Outfit" every "Outfit" + id; no other
  // key starts with either.
  for (const char* key : {UserCoin, WeaponPrefix, OutfitPrefix, HealPowerUps, ImmoPowerUps, FreezePowerUps, UsingOutfit,
                          UsingWeapon, BuyStarterPack, BuySpecialOffer, RemoveAds, DailyRewardDay,
                          DailyMissionCollectPrefix}) {
    engine::Prefs::MarkDurable(key);
  }
  for (PowerUpType type : {PowerUpType::Heal, PowerUpType::Immortal, PowerUpType::Freeze}) {
    engine::Prefs::MarkDurable(PowerUp(type));
  }
}

void MarkProgressKeysDeferrable() {
  // Running progress grows every frame a stickman moves; losing its last seconds to a kill costs
  // the player little, and a mission's collection is durable on its own key.
  engine::Prefs::MarkDeferrable(DailyMissionProgressPrefix);
}

}  // namespace PrefKeys
