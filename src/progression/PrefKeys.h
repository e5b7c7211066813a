#pragma once

#include <string>

#include "progression/PowerUpType.h"

// Every preference key of the game, so each stored name is typed exactly once. Keys that end in a
// number are the prefix followed directly by the decimal number, with no separator ("Weapon15").
// Stored names are part of the save data: changing one loses that value on every install.
namespace PrefKeys {

inline constexpr const char* UserCoin = "UserCoin";
inline constexpr const char* Sound = "Sound";
inline constexpr const char* Music = "Music";
inline constexpr const char* Language = "Language";
inline constexpr const char* HealPowerUps = "HealPowerUps";
inline constexpr const char* ImmoPowerUps = "ImmoPowerUps";
inline constexpr const char* FreezePowerUps = "FreezePowerUps";
inline constexpr const char* DailyRewardDay = "DailyRewardDay";
inline constexpr const char* UsingOutfit = "UsingOutfit";
inline constexpr const char* UsingWeapon = "UsingWeapon";
inline constexpr const char* QuickPlayLevel = "QuickPlayLevel";
inline constexpr const char* LastPlayedGroup = "LastPlayedGroup";
inline constexpr const char* PlayerRate = "PlayerRate";
inline constexpr const char* MissionDay = "MissionDay";
inline constexpr const char* BuyStarterPack = "key_buystarterpack";
inline constexpr const char* BuySpecialOffer = "key_buyspecialoffer";
inline constexpr const char* RemoveAds = "keyromoveads";

inline constexpr const char* WeaponPrefix = "Weapon";
inline constexpr const char* OutfitPrefix = "Outfit";
inline constexpr const char* PowerUpPrefix = "PowerUp";
inline constexpr const char* DailyMissionTypePrefix = "DailyMissionType";
inline constexpr const char* DailyMissionAmountPrefix = "DailyMissionAmount";
inline constexpr const char* DailyMissionProgressPrefix = "DailyMissionProgress";
inline constexpr const char* DailyMissionCollectPrefix = "DailyMissionCollect";

std::string Weapon(int id);  // level of weapon id; -1 not owned
std::string Outfit(int id);  // 0 owned, -1 not
// "PowerUpHeal", "PowerUpImmortal", "PowerUpFreeze": bought in the shop, not yet moved into play.
std::string PowerUp(PowerUpType type);
std::string DailyMissionType(int slot);
std::string DailyMissionAmount(int slot);
std::string DailyMissionProgress(int slot);
std::string DailyMissionCollect(int slot);

// Makes every commit that changes the economy (coins, owned items and their levels, power-ups,
// bundle and ad-removal flags, reward and mission collection) durable. Called once at start-up,
// after the store is open.
void MarkEconomyKeysDurable();
// Lets the daily missions' progress wait for a later commit instead of committing every frame a
// stickman runs (see engine::PrefsCommitter). Called once at start-up.
void MarkProgressKeysDeferrable();

}  // namespace PrefKeys
