#pragma once

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"

// Typed access to the player's save data in the preference store. Holds no state of its own
// besides the event lists: every read goes to the store, every write is visible at once.
class PersistenData {
 public:
  PersistenData() = delete;

  // Raised after every write, also when the value did not change.
  static inline engine::Event<int> OnCoinChange;
  static inline engine::Event<bool> OnMusicChange;
  static inline engine::Event<int> OnLanguageChange;

  static constexpr int kMaxItemLevel = 19;

  // a + b without wrapping: economy values stop at the ends of a 32-bit number.
  static int SaturatingAdd(int a, int b);
  // The stored whole number under `key`, clamped to [lo, hi]; a value outside is reported once.
  static int ReadClamped(const std::string& key, int defaultValue, int lo, int hi);

  static int Coin();  // 0 .. 2^31 - 1
  static void SetCoin(int value);
  static bool Sound();  // on only when the stored value is 1
  static void SetSound(bool on);
  static bool Music();
  static void SetMusic(bool on);
  static int Language();  // index into the options screen's language names
  static void SetLanguage(int index);

  // Power-ups ready for use in play.
  static int HealPowerUps();
  static void SetHealPowerUps(int count);
  static int ImmoPowerUps();
  static void SetImmoPowerUps(int count);
  static int FreezePowerUps();
  static void SetFreezePowerUps(int count);
  // Moves the power-ups bought in the shop ("PowerUpHeal", ...) into the counters above; a match
  // takes them when it starts.
  static void TakePendingPowerUps();

  // Date (at midnight) and day index of the last daily-reward collection: 1 January 1990 and -1
  // when never collected, and also when the stored text does not parse.
  static engine::LocalDate DailyRewardDay();
  static int DailyRewardProgress();
  // Stores today's date with `saveProg` as "year:month:day:progress".
  static void SaveRewardProgress(int saveProg);
  // A stored reward or mission day up to this many days after today is held to (time zones,
  // travel: the day comes when the date passes it, so setting the clock forward gains nothing).
  // One further ahead can only come from a clock that was wrong, and would lock an honest player
  // out for as long as the error was: it is taken as today.
  static constexpr int kClockSlackDays = 2;
  static bool LiesTooFarAhead(const engine::LocalDate& stored, const engine::LocalDate& today);

  static int UsingOutfit();
  static void SetUsingOutfit(int id);
  static int UsingWeapon();  // -1: none taken into play
  static void SetUsingWeapon(int id);
  // -1 clears; any other id is taken only when that weapon is owned.
  static void UseWeapon(int weaponID);

  static int GetWeaponLevel(int id);  // -1 not owned, 0 owned and not upgraded, up to kMaxItemLevel
  static void SetWeaponLevel(int id, int level);
  static int GetOutfitLevel(int id);  // -1 not owned, 0 owned
  static void SetOutfitLevel(int id, int level);
};
