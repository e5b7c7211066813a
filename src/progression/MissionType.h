#pragma once

// The kinds of daily mission; stored as an int in save data.
enum class MissionType : int {
  Kill = 0,
  Shoot = 1,
  Win = 2,
  DealDamage = 3,
  Run = 4,
  PickUpWeapon = 5,
  Headshot = 6,
};

inline constexpr int kMissionTypeCount = 7;
